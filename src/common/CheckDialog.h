#pragma once

#include "common/Dialogs.h"
#include "common/LazyForm.h"
#include "core/checks/Checks.h"

#include <QDialog>
#include <QLineEdit>
#include <QSize>
#include <QString>

class QLabel;
class QPushButton;

// The four number checks share one dialog: a logo, the instruction lblTitolo, the edit in
// Courier New 20 bold with "Controlla" beside it and "Chiudi" below, centred on the screen.
// Each dialog states only its particulars. Nothing is written back to the window that opened
// it: the answer is a message.
class TCheckDialog : public LazyForm<QDialog> {
    Q_OBJECT
public:
    // What sets one check dialog apart.
    struct Particulars {
        const char *formName; // object name of the dialog
        const char *caption;
        QSize client; // client area
        QSize panel;  // centred panel
        QSize area;   // light grey area inside the panel
        int logoHeight;
        const char *instruction;
        const char *editName;
        const char *editAccessibleName;
        int editWidth;
        int typingLimit;   // typing only: a text set by the opener stays whole
        bool upperTrimmed; // upper-case trimmed typing
        bool digitsOnly;   // digits-only key filter
        checks::Verdict (*verdict)(const QString &);
    };

    QLineEdit *edit() const;
    QLabel *lblTitolo() const;
    QPushButton *btnControlla() const;
    QPushButton *btnChiudi() const;

public slots:
    void btnControllaClick();
    void btnChiudiClick();

protected:
    TCheckDialog(const Particulars &particulars, QWidget *parent);
    void build() override;
    void showEvent(QShowEvent *e) override;

private:
    const Particulars &m_p;
    QLineEdit *m_edit = nullptr;
    QLabel *m_title = nullptr;
    QPushButton *m_check = nullptr;
    QPushButton *m_close = nullptr;
};

// Codice fiscale: 16 characters, upper-case trimmed typing; edit txtCodFisc.
class TfrmCodFisc : public TCheckDialog {
    Q_OBJECT
public:
    explicit TfrmCodFisc(QWidget *parent = nullptr);
};

// Partita IVA: 11 digits, digits only; edit txtPartitaIva. Names the issuing VAT office.
class TfrmPartitaIva : public TCheckDialog {
    Q_OBJECT
public:
    explicit TfrmPartitaIva(QWidget *parent = nullptr);
};

// Credit card: 30 characters, digits only and upper-case trimmed typing; edit txtNumero.
// Names the card's family.
class TfrmCarta : public TCheckDialog {
    Q_OBJECT
public:
    explicit TfrmCarta(QWidget *parent = nullptr);
};

// IBAN: 27 characters, upper-case trimmed typing; edit txtIban.
class TfrmIban : public TCheckDialog {
    Q_OBJECT
public:
    explicit TfrmIban(QWidget *parent = nullptr);
};

// The openers of the check dialogs, for every window that has a check button (the customer,
// booking and tariff cards, the contract windows). Each creates the dialog owned by owner,
// runs it modally and frees it; nothing is read back.
namespace checkdialogs {

// The dialog's edit starts with Trim(text of field); field is an edit, an editable combo or a
// label. Use: checkdialogs::openPrefilledCheck<TfrmIban>(this, m_ui->txtIban).
template <class Dialog>
void openPrefilledCheck(QWidget *owner, const QWidget *field);

// The tax-code button: t := Trim(text of txtCodFisc). A t of digits only is a partita IVA
// and opens TfrmPartitaIva; anything else, the empty text included, opens TfrmCodFisc.
// Use: checkdialogs::openTaxCodeCheck(this, m_ui->txtCodFisc).
void openTaxCodeCheck(QWidget *owner, const QWidget *txtCodFisc);

// Shared by the openers: opens Dialog with its edit preset to text, as it is.
template <class Dialog>
void openCheckWith(QWidget *owner, const QString &text)
{
    openModal<Dialog>(owner, [&text](Dialog &d) { d.edit()->setText(text); });
}

QString trimmedTextOf(const QWidget *field);

template <class Dialog>
void openPrefilledCheck(QWidget *owner, const QWidget *field)
{
    openCheckWith<Dialog>(owner, trimmedTextOf(field));
}

} // namespace checkdialogs
