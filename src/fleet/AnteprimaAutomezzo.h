#pragma once

#include "fleet/StampaAutomezzo.h"

// Shows the vehicle sheet in the preview.
class TfrmAnteprimaAutomezzo : public TVehicleSheetDialog {
    Q_OBJECT
public:
    explicit TfrmAnteprimaAutomezzo(QWidget *owner = nullptr);
};
