/*
 * Builds the deadline menu: a fixed 980 by 560 panel, kept centred in the maximised window,
 * holding a banner, an instruction line, four picture buttons and the help and exit buttons. The
 * four buttons come from the kChoices table, whose order is also the index of m_buttons that the
 * header's accessors read. Each of them opens one TfrmScadenze subclass through openModal, while
 * the help button shows the static HelpTitle and HelpParagraphs.
 */
#include "fleet/MenuScadenze.h"

#include "common/Artwork.h"
#include "common/Dialogs.h"
#include "common/Fonts.h"
#include "common/FormatSettings.h"
#include "common/Gradients.h"
#include "common/Guida.h"
#include "fleet/Scadenze.h"

#include <QLabel>
#include <QResizeEvent>
#include <QToolButton>

#include <algorithm>

namespace {

// One row per deadline button: object name, picture resource, text, and the slot its clicked
// signal is connected to.
struct Choice {
    const char *name;
    const char *picture;
    const char *text; // the button's words, also its accessible name
    void (TfrmMenuScadenze::*click)();
};

// The order here fixes the index in m_buttons: 0 Revisione, 1 Tagliando, 2 Assicurazione, 3 Bollo,
// as btnRevisione() to btnBollo() in the header expect.
const Choice kChoices[] = {
    {"btnRevisione", ":/img/scad_revisione.svg", "Revisioni", &TfrmMenuScadenze::btnRevisioneClick},
    {"btnTagliando", ":/img/scad_tagliando.svg", "Tagliandi", &TfrmMenuScadenze::btnTagliandoClick},
    {"btnAssicurazione", ":/img/scad_assicurazione.svg", "Assicurazioni",
     &TfrmMenuScadenze::btnAssicurazioneClick},
    {"btnBollo", ":/img/scad_bollo.svg", "Bolli", &TfrmMenuScadenze::btnBolloClick},
};

// Every position in build() is relative to this panel size; resizeEvent only moves the panel and
// never resizes it.
constexpr int kPanelWidth = 980, kPanelHeight = 560;

} // namespace

TfrmMenuScadenze::TfrmMenuScadenze(QWidget *parent) : LazyForm<TAppWindow>(parent)
{
    setWindowState(Qt::WindowMaximized);
}

TfrmMenuScadenze::~TfrmMenuScadenze() = default;

void TfrmMenuScadenze::build()
{
    forms::applyFormatSettings();
    setWindowTitle(QStringLiteral(" Velarion - Scadenze Imminenti"));
    resize(1016, 713);
    forms::setVerticalGradient(this, forms::SteelBlue(), Qt::white);

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("panContainer"));
    m_panel->resize(kPanelWidth, kPanelHeight);

    auto *logo = new QLabel(m_panel);
    logo->setObjectName(QStringLiteral("imgLogo"));
    // Centred by hand: (980 - 587) / 2 = 196.
    logo->setGeometry((kPanelWidth - 587) / 2, 10, 587, 69);
    // The banner keeps its proportions, centred in its place.
    logo->setAlignment(Qt::AlignCenter);
    forms::setPixmapOnShow(logo, QStringLiteral(":/img/logo_wide.svg"));

    m_lblIstruzioni = new QLabel(
        QStringLiteral("Premi il pulsante relativo al tipo di scadenze imminenti da riepilogare."),
        m_panel);
    m_lblIstruzioni->setObjectName(QStringLiteral("lblIstruzioni"));
    m_lblIstruzioni->setGeometry(0, 100, kPanelWidth, 30);
    m_lblIstruzioni->setAlignment(Qt::AlignCenter);
    m_lblIstruzioni->setFont(forms::verdana(13, true));
    m_lblIstruzioni->setStyleSheet(QStringLiteral("color: white;"));

    constexpr int size = 220, gap = 20;
    // Centres the row of four: (980 - 4*220 - 3*20) / 2 = 20, so the buttons start at x 20, 260,
    // 500 and 740, and the last one ends at 960.
    const int left = (kPanelWidth - 4 * size - 3 * gap) / 2;
    // The bound 4 must match the size of both kChoices and m_buttons.
    for (int i = 0; i < 4; ++i) {
        const Choice &c = kChoices[i];
        auto *b = new QToolButton(m_panel);
        b->setObjectName(QLatin1String(c.name));
        b->setGeometry(left + i * (size + gap), 170, size, size);
        b->setAutoRaise(true);
        // Ten pixels less than the button leaves a 5-pixel margin around the picture.
        b->setIconSize(QSize(size - 10, size - 10));
        forms::setPicture(b, QLatin1String(c.picture), QString::fromUtf8(c.text));
        // c.click points to one of this class's slots, so the same loop wires each button to its
        // own handler.
        connect(b, &QToolButton::clicked, this, c.click);
        m_buttons[i] = b;
    }

    // Help and exit sit in the bottom-right corner at x 870 and 924, y 500; the exit button ends 8
    // pixels before the panel's right edge.
    m_imgGuida = forms::makePictureButton(
        m_panel, "imgGuida", QRect(kPanelWidth - 110, kPanelHeight - 60, 48, 48),
        QStringLiteral(":/img/btn_guida.svg"), QStringLiteral("Guida"));
    m_imgEsci = forms::makePictureButton(
        m_panel, "imgEsci", QRect(kPanelWidth - 56, kPanelHeight - 60, 48, 48),
        QStringLiteral(":/img/btn_esci.svg"), QStringLiteral("Esci da questa schermata"));
    connect(m_imgGuida, &QToolButton::clicked, this, &TfrmMenuScadenze::imgGuidaClick);
    connect(m_imgEsci, &QToolButton::clicked, this, &TfrmMenuScadenze::imgEsciClick);
}

void TfrmMenuScadenze::resizeEvent(QResizeEvent *e)
{
    LazyForm<TAppWindow>::resizeEvent(e);
    // m_panel stays null until build() runs, so a resize before then is ignored. Negative offsets
    // are clamped: in an 800-pixel-wide window (800 - 980) / 2 = -90 becomes 0, so the panel's
    // left edge stays visible and only its right part is cut off.
    if (m_panel)
        m_panel->move(std::max(0, (width() - kPanelWidth) / 2),
                      std::max(0, (height() - kPanelHeight) / 2));
}

// Each of the four handlers passes this form as owner to openModal, together with the TfrmScadenze
// subclass for its kind.
void TfrmMenuScadenze::btnRevisioneClick()
{
    openModal<TfrmScadRevisione>(this);
}

void TfrmMenuScadenze::btnTagliandoClick()
{
    openModal<TfrmScadTagliando>(this);
}

void TfrmMenuScadenze::btnAssicurazioneClick()
{
    openModal<TfrmScadAssicurazione>(this);
}

void TfrmMenuScadenze::btnBolloClick()
{
    openModal<TfrmScadBollo>(this);
}

void TfrmMenuScadenze::imgEsciClick()
{
    close();
}

void TfrmMenuScadenze::imgGuidaClick()
{
    help::OpenHelp(this, HelpTitle(), HelpParagraphs());
}

// Static, so the help can be read without creating or building the form; the seven-day window it
// describes is the same one the list hints in Scadenze state.
QStringList TfrmMenuScadenze::HelpParagraphs()
{
    return {
        QStringLiteral("L'app Scadenze Imminenti consente di monitorare, per ciascun veicolo, le "
                       "scadenze relative alla revisione, al tagliando, al rinnovo "
                       "dell'assicurazione e al pagamento del bollo sulla base dei dati inseriti "
                       "nell'archivio del parco motocicli."),
        QStringLiteral("Per visualizzare l'elenco delle scadenze imminenti è sufficiente premere "
                       "uno dei quattro pulsanti arancioni presenti nella schermata di selezione. "
                       "Il riepilogo che appare visualizza, a seconda del pulsante premuto, le "
                       "revisioni, i tagliandi, le assicurazioni o i bolli già scaduti o in "
                       "scadenza nei prossimi 7 giorni. Tale riepilogo può essere stampato su "
                       "carta."),
        QStringLiteral("Dopo aver ottemperato a una scadenza, bisogna ricordarsi di aggiornare la "
                       "scheda del veicolo nel parco motocicli inserendo la prossima data di "
                       "scadenza sovrascrivendo quella passata. Inoltre, è buona norma "
                       "registrare il pagamento effettuato nella finestra accessibile tramite il "
                       "pulsante Gestione costi presente nella stessa scheda."),
    };
}
