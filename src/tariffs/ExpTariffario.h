#pragma once

#include "common/ExportWindow.h"

// Shows the whole tariff archive in a grid and exports it to a spreadsheet file.
class TfrmExpTariffario : public TExportWindow {
    Q_OBJECT
public:
    explicit TfrmExpTariffario(QWidget *parent = nullptr);
};
