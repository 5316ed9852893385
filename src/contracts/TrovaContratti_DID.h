#pragma once

#include "common/SearchWindow.h"
#include "core/contracts/Contratti.h"

// The contract search of one variant: a pick loads the whole contract into that variant's
// contract window, which then updates it on Salva.
class TfrmTrovaContratti_DID : public TSearchWindow {
    Q_OBJECT
public:
    TfrmTrovaContratti_DID(const contracts::Variant &variant, QWidget *parent = nullptr);
    ~TfrmTrovaContratti_DID() override;

protected:
    void build() override;

private:
    const contracts::Variant &m_variant;
};

class TfrmTrovaContratti_DID_Moto : public TfrmTrovaContratti_DID {
public:
    explicit TfrmTrovaContratti_DID_Moto(QWidget *parent = nullptr)
        : TfrmTrovaContratti_DID(contracts::Moto(), parent)
    {
    }
};

class TfrmTrovaContratti_DID_Scooter : public TfrmTrovaContratti_DID {
public:
    explicit TfrmTrovaContratti_DID_Scooter(QWidget *parent = nullptr)
        : TfrmTrovaContratti_DID(contracts::Scooter(), parent)
    {
    }
};

// The contracts of one variant still to be paid, listed each time the window is shown; a pick
// loads the contract into its variant's window. There is no keyword.
class TfrmDaSaldare_DID : public TListWindow {
    Q_OBJECT
public:
    TfrmDaSaldare_DID(const contracts::Variant &variant, QWidget *parent = nullptr);
    ~TfrmDaSaldare_DID() override;

protected:
    void build() override;
    void showEvent(QShowEvent *e) override;

private:
    const contracts::Variant &m_variant;
};

class TfrmDaSaldare_DID_Moto : public TfrmDaSaldare_DID {
public:
    explicit TfrmDaSaldare_DID_Moto(QWidget *parent = nullptr)
        : TfrmDaSaldare_DID(contracts::Moto(), parent)
    {
    }
};

class TfrmDaSaldare_DID_Scooter : public TfrmDaSaldare_DID {
public:
    explicit TfrmDaSaldare_DID_Scooter(QWidget *parent = nullptr)
        : TfrmDaSaldare_DID(contracts::Scooter(), parent)
    {
    }
};
