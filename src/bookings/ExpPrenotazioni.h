#pragma once

#include "common/ExportWindow.h"

// Shows every booking of the year open on the booking card, in file order in a grid and exports it
// to a spreadsheet file.
class TfrmExpPrenotazioni : public TExportWindow {
    Q_OBJECT
public:
    explicit TfrmExpPrenotazioni(QWidget *parent = nullptr);
};
