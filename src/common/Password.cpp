/*
 * Login window that gates the application. Enter in the password box acts as OK, but only when the
 * box holds more than blanks. A match of the trimmed, upper-cased typed text against the trimmed
 * stored password shows the launcher maximized and hides the login. A wrong password clears the
 * box for another try. Any close of this window ends the application, so leaving it goes through
 * hide().
 */
#include "common/Password.h"
#include "ui_Password.h"

#include "common/AccessibleLabels.h"
#include "common/AppWindow.h"
#include "common/Artwork.h"
#include "common/CambiaPassword.h"
#include "common/Dialogs.h"
#include "common/EnableOnText.h"
#include "common/FocusLook.h"
#include "common/Globals.h"
#include "common/Gradients.h"
#include "common/PasswordFile.h"
#include "common/Placing.h"
#include "common/services/Messages.h"
#include "core/env/Log.h"
#include "core/text/Text.h"

#include <QCloseEvent>
#include <QKeyEvent>

TfrmPassword::TfrmPassword(QWidget *parent) : QWidget(parent), m_ui(new Ui::TfrmPassword)
{
    m_ui->setupUi(this);
    forms::setKeywordLabel(m_ui->lblMemory);
    forms::setFixedDialogFrame(this);
    forms::setVerticalGradient(this, forms::SteelBlue(), Qt::white);
    forms::setPixmapOnShow(m_ui->imgLogo, QStringLiteral(":/img/logo.svg"));
    m_ui->imgLogo->setAccessibleName(QStringLiteral("Velarion"));
    m_ui->effPassword->hide();
    m_ui->txtPassword->setAccessibleName(QStringLiteral("Password"));
    fields::installFocusHighlight(m_ui->txtPassword, m_ui->effPassword);
    forms::enableOnText(m_ui->cmdOK, {m_ui->txtPassword});
    // The filter below needs this: it turns Enter in the box into an OK click instead of letting
    // the box handle it.
    m_ui->txtPassword->installEventFilter(this);
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &TfrmPassword::cmdOKClick);
    connect(m_ui->cmdEsci, &QPushButton::clicked, this, &TfrmPassword::cmdEsciClick);
    connect(m_ui->btnCambiaPassword, &QPushButton::clicked, this,
            &TfrmPassword::btnCambiaPasswordClick);
    forms::centreOnScreen(this);
}

TfrmPassword::~TfrmPassword() = default;

void TfrmPassword::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    m_ui->txtPassword->setFocus();
}

bool TfrmPassword::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_ui->txtPassword && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (!text::Trim(m_ui->txtPassword->text()).isEmpty())
                cmdOKClick();
            // Enter is swallowed even when the box holds only blanks, so a blank Enter does
            // nothing.
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void TfrmPassword::cmdOKClick()
{
    try {
        // The stored password is compared in memory only: a label, even a hidden one, is
        // readable by any accessibility client.
        const QString stored = text::Trim(passwordfile::ReadStored());
        // Only the typed text is upper-cased. Typed " abc " becomes "ABC" and matches a stored
        // "ABC", but never a stored "abc".
        const QString typed = text::Trim(text::UpperCase(m_ui->txtPassword->text()));
        if (stored == typed) {
            if (QWidget *launcher = forms::launcher())
                launcher->showMaximized();
            // hide(), not close(): closeEvent would end the whole run.
            hide();
            return;
        }
        msg::Plain(QStringLiteral("Attenzione: password errata."));
        m_ui->txtPassword->clear();
        m_ui->txtPassword->setFocus();
    } catch (...) {
        logging::logFailure(QStringLiteral("frmPassword: reading the password"));
        msg::Plain(QStringLiteral("Attenzione: si è verificato un errore durante la procedura di "
                                  "lettura della password. Si consiglia di reinstallare il "
                                  "software."));
    }
}

void TfrmPassword::cmdEsciClick()
{
    close();
}

void TfrmPassword::closeEvent(QCloseEvent *e)
{
    // However the login is closed ("Esci", or the window manager), the run ends: no hidden
    // window may be left running without a way back.
    e->accept();
    forms::terminateApplication();
}

void TfrmPassword::btnCambiaPasswordClick()
{
    if (frmCambiaPassword)
        frmCambiaPassword->show();
    // Hidden rather than closed, for the same reason as after a good login.
    hide();
}
