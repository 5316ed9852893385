#pragma once

#include "common/ExportWindow.h"

// Shows the whole customer archive in a grid and exports it to a spreadsheet file.
class TfrmExpClienti : public TExportWindow {
    Q_OBJECT
public:
    explicit TfrmExpClienti(QWidget *parent = nullptr);
};
