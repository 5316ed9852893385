/*
 * Runs the launcher window: its constructor applies the format settings, and build, its LazyForm
 * override, lays out the form, sets every picture with its accessible name and wires each click.
 * Tiles 1 to 8 all go through openApp, which shows the window tileTarget picks from the global
 * window pointers and hides the launcher; the other pictures open the info and splash boxes, the
 * web site through TMisc::Open, the help, or end the program.
 */
#include "app/Avvio.h"
#include "ui_Avvio.h"

#include "bookings/Prenotazioni.h"
#include "common/AppWindow.h"
#include "common/Artwork.h"
#include "common/Dialogs.h"
#include "common/FormatSettings.h"
#include "common/Globals.h"
#include "common/Gradients.h"
#include "common/Guida.h"
#include "common/Info.h"
#include "common/Maker.h"
#include "common/Splash.h"
#include "common/services/Shell.h"
#include "contracts/MenuContrattiDID.h"
#include "core/help/HelpTexts.h"
#include "customers/Clienti.h"
#include "fleet/Autoparco.h"
#include "fleet/MenuScadenze.h"
#include "fleet/Slideshow_Automezzi.h"
#include "planner/MenuCamere.h"
#include "tariffs/Tariffario.h"

#include <QCloseEvent>
#include <QToolButton>

namespace {
// Indexed by tile - 1; the order must match the targets in tileTarget and the numbered picture
// files.
const char *const kAppNames[8] = {"Anagrafica Clienti", "Parco Motocicli", "Slide Show Veicoli",
                                  "Scadenze Imminenti", "Listino Tariffe", "Planner Noleggi",
                                  "Prenotazione Mezzi", "Contratti D.I.D."};
} // namespace

TfrmAvvio::TfrmAvvio(QWidget *parent) : LazyForm<QWidget>(parent), m_ui(new Ui::TfrmAvvio)
{
    // The launcher is the first window to set the formats every later window relies on.
    forms::applyFormatSettings();
}

void TfrmAvvio::build()
{
    m_ui->setupUi(this);
    forms::setVerticalGradient(this, QColor(0x40, 0x8A, 0xB3), Qt::white);
    forms::setPixmapOnShow(m_ui->icoTitoloApp, QStringLiteral(":/img/title.svg"));
    m_ui->icoTitoloApp->setAccessibleName(QStringLiteral("Velarion"));
    forms::setPixmapOnShow(m_ui->icoSottotitolo, QStringLiteral(":/img/subtitle.svg"));
    forms::setPicture(m_ui->imgInfo, QStringLiteral(":/img/info.svg"),
                      QStringLiteral("Informazioni su Velarion"));
    forms::setPicture(m_ui->imgGuida, QStringLiteral(":/img/help.svg"),
                      QStringLiteral("Guida all'utilizzo del software"));
    forms::setPicture(m_ui->icoSito, QStringLiteral(":/img/site.svg"),
                      QStringLiteral("Visita il sito web di Velarion"));
    forms::setPicture(m_ui->imgSplash, QStringLiteral(":/img/splash_button.svg"),
                      QStringLiteral("Presentazione di Velarion"));
    forms::setPicture(m_ui->imgEsci, QStringLiteral(":/img/exit.svg"),
                      QStringLiteral("Esci dal programma"));
    // Example: tile 3 gives nn 03, so imgApp03 and btnApp03 get app03.svg and appname03.svg with
    // the name Slide Show Veicoli.
    for (int tile = 1; tile <= 8; ++tile) {
        const QString nn = QStringLiteral("%1").arg(tile, 2, 10, QLatin1Char('0'));
        auto *img = findChild<QToolButton *>(QStringLiteral("imgApp") + nn);
        // The first tile's name button carries its historical spelling.
        auto *btn = findChild<QToolButton *>(tile == 1 ? QStringLiteral("btnAoo01")
                                                       : QStringLiteral("btnApp") + nn);
        const QString name = QString::fromUtf8(kAppNames[tile - 1]);
        forms::setPicture(img, QStringLiteral(":/img/app%1.svg").arg(nn), name);
        forms::setPicture(btn, QStringLiteral(":/img/appname%1.svg").arg(nn), name);
        // Both buttons of a tile capture its number, so either click opens the same window.
        connect(img, &QToolButton::clicked, this, [this, tile] { openApp(tile); });
        connect(btn, &QToolButton::clicked, this, [this, tile] { openApp(tile); });
    }
    connect(m_ui->imgEsci, &QToolButton::clicked, this, &TfrmAvvio::imgEsciClick);
    connect(m_ui->imgInfo, &QToolButton::clicked, this, &TfrmAvvio::imgInfoClick);
    connect(m_ui->imgSplash, &QToolButton::clicked, this, &TfrmAvvio::imgSplashClick);
    connect(m_ui->icoSito, &QToolButton::clicked, this, &TfrmAvvio::icoSitoClick);
    connect(m_ui->imgGuida, &QToolButton::clicked, this, &TfrmAvvio::imgGuidaClick);
}

TfrmAvvio::~TfrmAvvio() = default;

QWidget *TfrmAvvio::tileTarget(int tile)
{
    QWidget *const targets[8] = {frmClienti,      frmAutoparco,       frmSlideshow_Automezzi,
                                 frmMenuScadenze, frmTariffario,      frmMenuCamere,
                                 frmPrenotazioni, frmMenuContrattiDID};
    // The pointers are read at each call, so a window not yet made, or destroyed and forgotten,
    // gives nullptr; any tile outside 1..8 does too.
    return tile >= 1 && tile <= 8 ? targets[tile - 1] : nullptr;
}

void TfrmAvvio::openApp(int tile)
{
    QWidget *target = tileTarget(tile);
    // Nothing happens while the target is null, as it is before the window set has made the rest
    // of its windows.
    if (!target)
        return;
    target->show();
    hide();
}

void TfrmAvvio::closeEvent(QCloseEvent *e)
{
    // Closing the launcher by its title bar ends the program, as the exit picture does.
    e->accept();
    forms::terminateApplication();
}

void TfrmAvvio::imgEsciClick()
{
    forms::terminateApplication();
}

void TfrmAvvio::imgInfoClick()
{
    openModal<TfrmInfo>(this);
}

void TfrmAvvio::imgSplashClick()
{
    openModal<TfrmSplash>(this);
}

void TfrmAvvio::icoSitoClick()
{
    TMisc::Open(maker::WebSite());
}

void TfrmAvvio::imgGuidaClick()
{
    help::OpenHelp(this, help::LauncherTitle(), help::LauncherParagraphs());
}
