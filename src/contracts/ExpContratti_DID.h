#pragma once

#include "common/ExportWindow.h"
#include "core/contracts/Contratti.h"

// Shows the whole contract archive of one variant in a grid and exports it to a spreadsheet.
class TfrmExpContratti_DID : public TExportWindow {
    Q_OBJECT
public:
    TfrmExpContratti_DID(const contracts::Variant &variant, QWidget *parent = nullptr);
};

class TfrmExpContratti_DID_Moto : public TfrmExpContratti_DID {
public:
    explicit TfrmExpContratti_DID_Moto(QWidget *parent = nullptr)
        : TfrmExpContratti_DID(contracts::Moto(), parent)
    {
    }
};

class TfrmExpContratti_DID_Scooter : public TfrmExpContratti_DID {
public:
    explicit TfrmExpContratti_DID_Scooter(QWidget *parent = nullptr)
        : TfrmExpContratti_DID(contracts::Scooter(), parent)
    {
    }
};
