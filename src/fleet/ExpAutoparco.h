#pragma once

#include "common/ExportWindow.h"

// Shows the whole fleet archive in a grid and exports it to a spreadsheet file.
class TfrmExpAutoparco : public TExportWindow {
    Q_OBJECT
public:
    explicit TfrmExpAutoparco(QWidget *parent = nullptr);
};
