/*
 * Builds the contracts menu on first use and routes each choice through the lblMemory label. Each
 * choice button writes a keyword there and closes the window, and windowAfterClose reads the
 * keyword back to pick the next window. showEvent resets the keyword to "avvio" on each
 * non-spontaneous show, so a close without a new choice falls back to
 * TAppWindow::windowAfterClose. The logo link opens TfrmLogo modally, and the help image opens the
 * contracts help.
 */
#include "contracts/MenuContrattiDID.h"

#include "ui_MenuContrattiDID.h"

#include "common/AccessibleLabels.h"
#include "common/Artwork.h"
#include "common/Dialogs.h"
#include "common/FormatSettings.h"
#include "common/Globals.h"
#include "common/Gradients.h"
#include "common/Guida.h"
#include "common/LinkLabels.h"
#include "contracts/Contratti_DID.h"
#include "contracts/Logo.h"
#include "core/contracts/Contratti.h"
#include "core/text/Text.h"

#include <QShowEvent>

TfrmMenuContrattiDID::TfrmMenuContrattiDID(QWidget *parent)
    : LazyForm<TAppWindow>(parent), m_ui(new Ui::TfrmMenuContrattiDID)
{
    // Window state and gradient are set in the constructor, while the widgets wait for build().
    setWindowState(Qt::WindowMaximized);
    forms::setVerticalGradient(this, forms::SteelBlue(), Qt::white);
}

TfrmMenuContrattiDID::~TfrmMenuContrattiDID() = default;

void TfrmMenuContrattiDID::build()
{
    // setupUi must come first, because every later line reaches widgets it creates.
    m_ui->setupUi(this);
    forms::applyFormatSettings();
    forms::setKeywordLabel(m_ui->lblMemory);
    forms::setPixmapOnShow(m_ui->imgLogo01, QStringLiteral(":/img/menu_mano_penna.svg"));
    forms::setPixmapOnShow(m_ui->imgTitolo, QStringLiteral(":/img/menu_titolo.svg"));
    m_ui->imgTitolo->setAccessibleName(QStringLiteral("Contratti D.I.D."));
    forms::setPixmapOnShow(m_ui->imgLogo02, QStringLiteral(":/img/menu_timbro.svg"));
    forms::setPicture(m_ui->icoContrattiMoto, QStringLiteral(":/img/menu_moto.svg"),
                      QStringLiteral("Contratti D.I.D. moto"));
    forms::setPicture(m_ui->icoContrattiScooter, QStringLiteral(":/img/menu_scooter.svg"),
                      QStringLiteral("Contratti D.I.D. scooter"));
    forms::setPicture(m_ui->imgGuida, QStringLiteral(":/img/menu_guida.svg"),
                      QStringLiteral("Guida"));
    forms::setPicture(m_ui->imgEsci, QStringLiteral(":/img/menu_esci.svg"), QStringLiteral("Esci"));
    forms::setPicture(m_ui->imgEmail, QStringLiteral(":/img/ico_link.svg"), QString());
    // The link label and its icon share one action, which opens the logo dialog through
    // lnkWebClick.
    forms::makeLink(m_ui->lnkWeb, m_ui->imgEmail, QStringLiteral("Impostazione logo ditta"),
                    [this] { lnkWebClick(); });

    // Each vehicle has a push button and an icon wired to the same slot, so either click makes the
    // same choice.
    connect(m_ui->btnContrattiMoto, &QPushButton::clicked, this,
            &TfrmMenuContrattiDID::btnContrattiMotoClick);
    connect(m_ui->icoContrattiMoto, &QToolButton::clicked, this,
            &TfrmMenuContrattiDID::btnContrattiMotoClick);
    connect(m_ui->btnContrattiScooter, &QPushButton::clicked, this,
            &TfrmMenuContrattiDID::btnContrattiScooterClick);
    connect(m_ui->icoContrattiScooter, &QToolButton::clicked, this,
            &TfrmMenuContrattiDID::btnContrattiScooterClick);
    connect(m_ui->imgEsci, &QToolButton::clicked, this, &TfrmMenuContrattiDID::imgEsciClick);
    connect(m_ui->imgGuida, &QToolButton::clicked, this, &TfrmMenuContrattiDID::imgGuidaClick);
}

void TfrmMenuContrattiDID::showEvent(QShowEvent *e)
{
    // The base handler runs first. Spontaneous shows come from the window system, for example a
    // restore from minimized, and they keep the current keyword.
    TAppWindow::showEvent(e);
    // Every showing starts from the way back, so an earlier choice never carries over.
    if (!e->spontaneous())
        m_ui->lblMemory->setText(QStringLiteral("avvio"));
}

QWidget *TfrmMenuContrattiDID::windowAfterClose() const
{
    // The text is trimmed before it is compared. For example, "moto" gives frmContratti_DID_Moto,
    // "avvio" defers to the base class, and any other text, empty included, gives nullptr.
    const QString choice = text::Trim(m_ui->lblMemory->text());
    if (choice == QLatin1String("avvio"))
        return TAppWindow::windowAfterClose();
    if (choice == QLatin1String("moto"))
        return frmContratti_DID_Moto;
    if (choice == QLatin1String("scooter"))
        return frmContratti_DID_Scooter;
    return nullptr;
}

void TfrmMenuContrattiDID::choose(const QString &choice)
{
    // The keyword is stored before close(), so the label already holds the new choice when the
    // window closes.
    m_ui->lblMemory->setText(choice);
    close();
}

void TfrmMenuContrattiDID::btnContrattiMotoClick()
{
    choose(QStringLiteral("moto"));
}

void TfrmMenuContrattiDID::btnContrattiScooterClick()
{
    choose(QStringLiteral("scooter"));
}

void TfrmMenuContrattiDID::imgEsciClick()
{
    // Esci writes "avvio", the same keyword the show reset writes, so it leads to the base class's
    // next window.
    choose(QStringLiteral("avvio"));
}

void TfrmMenuContrattiDID::imgGuidaClick()
{
    help::OpenHelp(this, contracts::HelpTitle(), contracts::HelpParagraphs());
}

void TfrmMenuContrattiDID::lnkWebClick()
{
    openModal<TfrmLogo>(this);
}
