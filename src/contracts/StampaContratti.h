#pragma once

#include "common/DocumentDialog.h"
#include "core/contracts/Contratti.h"
#include "core/report/Sheets.h"

#include <QImage>

#include <optional>

class QPushButton;

// The print dialogs of a contract: they print what the variant's contract window shows now,
// saved or not, with the firm's logo read from Logo.bmp each time they are shown (the built-in
// logo, silently, when it cannot be read).
class TContractDocumentDialog : public TDocumentDialog {
    Q_OBJECT
public:
    TContractDocumentDialog(QWidget *owner, const contracts::Variant &variant,
                            Particulars particulars);

    const contracts::Variant &variant() const { return m_variant; }
    // The logo the next print carries.
    const QImage &logo() const;

protected:
    void showEvent(QShowEvent *e) override;
    // The texts of the variant's contract window by control name.
    report::ControlText contractTexts() const;
    // Places a built control and a light steel blue band of the window.
    void band(const char *name, const QRect &where);

private:
    const contracts::Variant &m_variant;
    // Until the first show, the built-in logo, drawn when first asked for: drawing it while
    // the window set is created would delay the login.
    mutable std::optional<QImage> m_logo;
};

// The contract print: preview or print of the front page, print of the conditions page.
class TfrmStampa_Contratti_DID : public TContractDocumentDialog {
    Q_OBJECT
public:
    TfrmStampa_Contratti_DID(const contracts::Variant &variant, QWidget *owner);

    QPushButton *btnCondizioni() const;
    QPushButton *btnAnteprima() const;

public slots:
    void btnCondizioniClick();
    void btnAnteprimaClick();

protected:
    void build() override;
    report::Document buildDocument() override;

private:
    QPushButton *m_conditions = nullptr;
    QPushButton *m_preview = nullptr;
};

class TfrmStampa_Contratti_DID_Moto : public TfrmStampa_Contratti_DID {
public:
    explicit TfrmStampa_Contratti_DID_Moto(QWidget *owner = nullptr)
        : TfrmStampa_Contratti_DID(contracts::Moto(), owner)
    {
    }
};

class TfrmStampa_Contratti_DID_Scooter : public TfrmStampa_Contratti_DID {
public:
    explicit TfrmStampa_Contratti_DID_Scooter(QWidget *owner = nullptr)
        : TfrmStampa_Contratti_DID(contracts::Scooter(), owner)
    {
    }
};

// The vehicle condition sheet, printed when the vehicle comes back; it has no preview.
class TfrmStampa_Scheda_Danni : public TContractDocumentDialog {
    Q_OBJECT
public:
    TfrmStampa_Scheda_Danni(const contracts::Variant &variant, QWidget *owner);

protected:
    void build() override;
    report::Document buildDocument() override;
};

class TfrmStampa_Scheda_Danni_Moto : public TfrmStampa_Scheda_Danni {
public:
    explicit TfrmStampa_Scheda_Danni_Moto(QWidget *owner = nullptr)
        : TfrmStampa_Scheda_Danni(contracts::Moto(), owner)
    {
    }
};

class TfrmStampa_Scheda_Danni_Scooter : public TfrmStampa_Scheda_Danni {
public:
    explicit TfrmStampa_Scheda_Danni_Scooter(QWidget *owner = nullptr)
        : TfrmStampa_Scheda_Danni(contracts::Scooter(), owner)
    {
    }
};

// The vehicle picture of the printed front page, drawn from the variant's own picture.
QImage VehiclePicture(const contracts::Variant &variant, const QSize &size);
