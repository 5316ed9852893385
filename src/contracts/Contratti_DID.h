#pragma once

#include "common/CardWindow.h"
#include "core/contracts/Contratti.h"

#include <memory>

namespace Ui {
class TfrmContratti_DID;
}

// The contract window: one rental contract of its variant's archive at a time. Both variants
// are this one class; each states only which variant it is.
class TfrmContratti_DID : public TCardWindow {
    Q_OBJECT
public:
    TfrmContratti_DID(const contracts::Variant &variant, QWidget *parent = nullptr);
    ~TfrmContratti_DID() override;

    Ui::TfrmContratti_DID *ui() const
    {
        ensureBuilt();
        return m_ui.get();
    }
    const contracts::Variant &variant() const { return m_variant; }
    QString archivePath() const;

    static QString StandingDataErrorText();

    // Empties the contract for a new one and keeps the firm's standing data.
    void ClearContractForm();

public slots:
    void cmdNuovoClick() override;
    void cmdCalcolaClick();
    void cmdGuidaClick();
    void btnLogoClick();
    void impClienteClick();
    void impVeicoloClick();
    void impTariffaClick();
    void cmdImportaClick();
    void cmdTrovaClick();
    void cmdDaSaldareClick();
    void cmdEsportaClick();
    void cmdStampaClick();
    void cmdStatoVeicoloClick();
    void cmdPrivacyClick();

protected:
    void build() override;
    void showEvent(QShowEvent *e) override;
    bool beforeBackToLauncher() override;

private:
    void setupFields();
    void setupVariantLayout();
    void readStandingData();
    void writeStandingData();

    const contracts::Variant &m_variant;
    std::unique_ptr<Ui::TfrmContratti_DID> m_ui;
};

class TfrmContratti_DID_Moto : public TfrmContratti_DID {
public:
    explicit TfrmContratti_DID_Moto(QWidget *parent = nullptr)
        : TfrmContratti_DID(contracts::Moto(), parent)
    {
    }
};

class TfrmContratti_DID_Scooter : public TfrmContratti_DID {
public:
    explicit TfrmContratti_DID_Scooter(QWidget *parent = nullptr)
        : TfrmContratti_DID(contracts::Scooter(), parent)
    {
    }
};
