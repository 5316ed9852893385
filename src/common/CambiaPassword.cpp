/*
 * Changes the stored password. OK checks three things in turn: the trimmed, upper-cased old
 * password against the trimmed stored one, the new password against its confirmation, and whether
 * the new one can be stored. Only then does it write the new password. Every opening starts with
 * empty edits. Every close shows frmPassword again, with its password and lblMemory cleared.
 */
#include "common/CambiaPassword.h"
#include "ui_CambiaPassword.h"
#include "ui_Password.h"

#include "common/AccessibleLabels.h"
#include "common/Artwork.h"
#include "common/Dialogs.h"
#include "common/EnableOnText.h"
#include "common/FocusLook.h"
#include "common/Globals.h"
#include "common/Gradients.h"
#include "common/KeyFilters.h"
#include "common/Password.h"
#include "common/PasswordFile.h"
#include "common/Placing.h"
#include "common/services/Messages.h"
#include "core/env/Log.h"
#include "core/text/Text.h"

#include <QCloseEvent>

TfrmCambiaPassword::TfrmCambiaPassword(QWidget *parent)
    : LazyForm<QWidget>(parent), m_ui(new Ui::TfrmCambiaPassword)
{
}

void TfrmCambiaPassword::build()
{
    m_ui->setupUi(this);
    forms::setKeywordLabel(m_ui->lblMemory);
    forms::setFixedDialogFrame(this);
    forms::setVerticalGradient(this, forms::SteelBlue(), Qt::white);
    forms::setPixmapOnShow(m_ui->imgLogo, QStringLiteral(":/img/logo.svg"));
    m_ui->txtPasswordOld->setAccessibleName(QStringLiteral("Vecchia password"));
    m_ui->txtPasswordNew->setAccessibleName(QStringLiteral("Nuova password"));
    m_ui->txtConferma->setAccessibleName(QStringLiteral("Conferma nuova password"));
    m_ui->effPasswordOld->hide();
    m_ui->effPasswordNew->hide();
    m_ui->effConferma->hide();
    fields::installFocusHighlight(m_ui->txtPasswordOld, m_ui->effPasswordOld);
    fields::installFocusHighlight(m_ui->txtPasswordNew, m_ui->effPasswordNew);
    fields::installFocusHighlight(m_ui->txtConferma, m_ui->effConferma);
    fields::installEnterChain({m_ui->txtPasswordOld, m_ui->txtPasswordNew, m_ui->txtConferma});
    forms::enableOnText(m_ui->cmdOK,
                        {m_ui->txtPasswordOld, m_ui->txtPasswordNew, m_ui->txtConferma});
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdOKClick);
    connect(m_ui->cmdEsci, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdEsciClick);
    forms::centreOnScreen(this);
}

TfrmCambiaPassword::~TfrmCambiaPassword() = default;

void TfrmCambiaPassword::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Cleared at every show, so text typed during an earlier opening never remains in the edits.
    m_ui->txtPasswordOld->clear();
    m_ui->txtPasswordNew->clear();
    m_ui->txtConferma->clear();
    m_ui->lblMemory->clear();
    m_ui->txtPasswordOld->setFocus();
}

void TfrmCambiaPassword::closeEvent(QCloseEvent *e)
{
    // Always accepted, whether OK, Esci or the frame closed the window; when frmPassword is null,
    // no other window is shown afterwards.
    e->accept();
    if (frmPassword) {
        frmPassword->ui()->txtPassword->clear();
        frmPassword->ui()->lblMemory->clear();
        frmPassword->show();
        frmPassword->activateWindow();
        frmPassword->ui()->txtPassword->setFocus();
    }
}

void TfrmCambiaPassword::cmdEsciClick()
{
    close();
}

void TfrmCambiaPassword::cmdOKClick()
{
    try {
        // Compared in memory only: no password is ever put in a widget (see the login).
        const QString stored = text::Trim(passwordfile::ReadStored());
        // Typed "abc " is compared as "ABC" against the trimmed stored text.
        const QString old = text::Trim(text::UpperCase(m_ui->txtPasswordOld->text()));
        // A wrong old password clears only its own edit; the new password and its confirmation
        // stay.
        if (old != stored) {
            msg::Plain(QStringLiteral("Attenzione: vecchia password errata."));
            m_ui->txtPasswordOld->clear();
            m_ui->txtPasswordOld->setFocus();
            return;
        }
        // Compared trimmed but not upper-cased, so "abc" and "ABC" are refused here even though
        // both would be stored as "ABC".
        if (text::Trim(m_ui->txtPasswordNew->text()) != text::Trim(m_ui->txtConferma->text())) {
            msg::Plain(QStringLiteral(
                "Attenzione: la nuova password non è stata confermata correttamente. E' "
                "necessario reinserire entrambi i valori."));
            m_ui->txtPasswordNew->clear();
            m_ui->txtConferma->clear();
            m_ui->txtPasswordNew->setFocus();
            return;
        }
        const QString fresh = text::Trim(text::UpperCase(m_ui->txtPasswordNew->text()));
        // The cipher keeps one byte per character: anything wider could never match again.
        if (!passwordfile::IsStorable(fresh)) {
            msg::Plain(
                QStringLiteral("Attenzione: la nuova password contiene caratteri non ammessi."));
            m_ui->txtPasswordNew->clear();
            m_ui->txtConferma->clear();
            m_ui->txtPasswordNew->setFocus();
            return;
        }
        // Reached only after all three checks pass. An exception from reading or writing the file
        // ends in the catch, which logs it, tells the desk and keeps the window open.
        passwordfile::Write(fresh);
    } catch (...) {
        logging::logFailure(QStringLiteral("frmCambiaPassword: changing the password"));
        msg::Plain(QStringLiteral("Attenzione: si è verificato un errore durante la procedura di "
                                  "modifica della password. Si consiglia di reinstallare il "
                                  "software."));
        return;
    }
    // The success message and the close sit outside the try, so nothing they do is reported as a
    // failure to change the password.
    msg::Plain(QStringLiteral("Modifica della password completata con successo."));
    close();
}
