/*
 * Shows the tariff price list, either every entry in the archive or only the entries of one named
 * list, with a total and a printout. build() lays out the list window: a caption and the find
 * instructions in the header, the total in the footer and an extra delete button, all on the
 * result panel, which starts hidden. buildSelection() then adds the first panel, where the clerk
 * types a list name. Visualizza fills the list from the archive filtered by that name, sets the
 * caption and the count, and swaps the selection panel for the result panel. Deleting an entry
 * calls removeEntry on the selected row and recounts; the printout ends with the same total as the
 * footer.
 */
#include "tariffs/Listino.h"

#include "common/AccessibleLabels.h"
#include "common/Artwork.h"
#include "common/FocusLook.h"
#include "common/Fonts.h"
#include "common/Guida.h"
#include "common/KeyFilters.h"
#include "core/env/Environment.h"
#include "core/lists/PriceList.h"
#include "core/records/RecordLayout.h"
#include "core/text/Text.h"
#include "tariffs/Tariffario.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

namespace {

// The label is owned by parent through Qt's parent-child tree, so it is deleted with that parent.
// Callers keep the returned pointer only for labels they change later.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &where,
                  int points, bool bold)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(where);
    l->setFont(forms::verdana(points, bold));
    return l;
}

} // namespace

TfrmListino::TfrmListino(QWidget *parent) : TListWindow(parent) {}

TfrmListino::~TfrmListino() = default;

void TfrmListino::build()
{
    // The header and footer heights set the space that headerArea() and footerArea() give to the
    // caption, the find instructions and the total. A find that matches nothing is reported as
    // information, not as a warning.
    setupList({.caption = QStringLiteral(" Velarion - Listino Tariffe Noleggio"),
               .itemWidth = 1400,
               .pick = false,
               .countLine = false,
               .selectFirst = false,
               .emptyFindKind = MessageKind::Information,
               .width = 1016,
               .height = 713,
               .maximized = true,
               .header = 96,
               .footer = 32,
               .buttonWidth = 260});
    // Lines are read as tariff records and formatted by PriceListLine. The archive path is looked
    // up through TfrmTariffario::ArchiveName only when the archive is read.
    setSource({&records::TRecTariffa(), lists::PriceListLine(),
               [] { return env::ProgramFile(TfrmTariffario::ArchiveName()); }});
    // The result panel stays hidden until Visualizza has filled the list; until then the selection
    // panel stands in its place.
    panContainer()->hide();

    // The caption of the list and the two find instructions.
    const QRect head = headerArea();
    // The fixed caption takes the first 250 pixels of the header.
    makeLabel(panContainer(), "lblTipologia", QStringLiteral("Listino selezionato:"),
              QRect(head.left(), head.top(), 250, 36), 16, true);
    // The title starts right after the caption and is 310 pixels narrower than the header, which
    // leaves room for the 44-pixel help button. For a header from 0 to 899, the title spans 250 to
    // 839 and the button 855 to 899. It reads AllListsText() until a list is shown.
    m_titTipologia =
        makeLabel(panContainer(), "titTipologia", AllListsText(),
                  QRect(head.left() + 250, head.top(), head.width() - 310, 36), 16, true);
    m_titTipologia->setStyleSheet(QStringLiteral("color: #FFD700;"));
    forms::setDataLabel(m_titTipologia, QStringLiteral("Listino selezionato"));
    m_imgGuida = forms::makePictureButton(
        panContainer(), "imgGuida", QRect(head.right() - 44, head.top(), 44, 44),
        QStringLiteral(":/img/btn_guida.svg"), QStringLiteral("Guida"));
    auto *rigo01 = makeLabel(panContainer(), "lblRigo01",
                             QStringLiteral("Immettere una o più parole consecutive presenti "
                                            "nella scheda in elenco da cercare e premere il "
                                            "pulsante Trova."),
                             QRect(head.left(), head.top() + 46, head.width(), 22), 9, true);
    auto *rigo02 = makeLabel(panContainer(), "lblRigo02",
                             QStringLiteral("Per spostarsi sulla voce successiva contenente la "
                                            "stessa chiave di ricerca, fare di nuovo clic su "
                                            "Trova."),
                             QRect(head.left(), head.top() + 70, head.width(), 22), 9, true);
    // The find field's accessible description joins both instruction lines, so a screen reader
    // gives the same guidance as the screen.
    txtTrova()->setAccessibleDescription(rigo01->text() + QLatin1Char(' ') + rigo02->text());

    // The count under the list.
    const QRect foot = footerArea();
    // The footer caption ends 80 pixels before the footer's right edge, just clear of the 76-pixel
    // count that is right-aligned in the last 76 pixels.
    makeLabel(panContainer(), "infValore", QStringLiteral("Totale tariffe in listino:"),
              QRect(foot.right() - 400, foot.top(), 320, foot.height()), 12, true)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The count shows 0 until a list is shown.
    m_lblTotale = makeLabel(panContainer(), "lblTotale", QStringLiteral("0"),
                            QRect(foot.right() - 76, foot.top(), 76, foot.height()), 12, true);
    m_lblTotale->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    forms::setDataLabel(m_lblTotale, QStringLiteral("Totale tariffe in listino"));

    btnChiudi()->setObjectName(QStringLiteral("btnEsci"));
    btnChiudi()->setText(QStringLiteral("Esci"));
    btnStampa()->setText(QStringLiteral("Stampa listino tariffe"));
    // The added button deletes the selected entry through btnEliminaClick.
    m_btnElimina = addButton("btnElimina", QStringLiteral("Elimina voce selezionata"));
    connect(m_btnElimina, &QPushButton::clicked, this, &TfrmListino::btnEliminaClick);
    connect(m_imgGuida, &QToolButton::clicked, this, &TfrmListino::btnGuidaClick);
    // The buttons are pressed: Enter finds nothing here.
    fields::installEnterIgnored(txtTrova());

    buildSelection();
}

void TfrmListino::buildSelection()
{
    m_panSelezione = addPanel("panSelezione");
    m_panSelezione->show();
    const int w = m_panSelezione->width();
    auto *logo = new QLabel(m_panSelezione);
    logo->setObjectName(QStringLiteral("imgLogo"));
    // The logo is centred across the panel; for a panel 1016 wide, (1016 - 587) / 2 puts its left
    // edge at 214.
    logo->setGeometry((w - 587) / 2, 40, 587, 69);
    // The banner keeps its proportions, centred in its place.
    logo->setAlignment(Qt::AlignCenter);
    forms::setPixmapOnShow(logo, QStringLiteral(":/img/logo_wide.svg"));
    auto *picture = new QLabel(m_panSelezione);
    picture->setObjectName(QStringLiteral("imgListino"));
    // The picture is centred the same way: 96 pixels wide at (1016 - 96) / 2 = 460 for a 1016-wide
    // panel. It is scaled to fill that square.
    picture->setGeometry((w - 96) / 2, 130, 96, 96);
    picture->setScaledContents(true);
    forms::setPixmapOnShow(picture, QStringLiteral(":/img/btn_listino.svg"));

    auto *apri = makeLabel(m_panSelezione, "lblApri",
                           QStringLiteral("Indicare il nome di un listino e premere il pulsante "
                                          "Visualizza."),
                           QRect(60, 260, w - 120, 28), 12, true);
    apri->setAlignment(Qt::AlignCenter);
    m_txtTipologia = new QLineEdit(m_panSelezione);
    m_txtTipologia->setObjectName(QStringLiteral("txtTipologia"));
    // The name field keeps a 120-pixel margin on each side, 60 more than the labels above and
    // below it.
    m_txtTipologia->setGeometry(120, 300, w - 240, 56);
    m_txtTipologia->setFont(forms::verdana(22, true));
    m_txtTipologia->setAccessibleName(QStringLiteral("Nome del listino"));
    m_txtTipologia->setAccessibleDescription(apri->text());
    fields::installStyledBackground(m_txtTipologia, true);
    // Enter in the name field does nothing, so only the Visualizza button opens a list.
    fields::installEnterIgnored(m_txtTipologia);
    apri->setBuddy(m_txtTipologia);
    auto *info = makeLabel(m_panSelezione, "lblInformazioni",
                           QStringLiteral("Per ottenere l'elenco di tutti i listini in archivio, "
                                          "premere il pulsante Visualizza senza indicare alcun "
                                          "nome."),
                           QRect(60, 370, w - 120, 28), 10, false);
    info->setAlignment(Qt::AlignCenter);
    m_btnVisualizza = new QPushButton(QStringLiteral("Visualizza"), m_panSelezione);
    m_btnVisualizza->setObjectName(QStringLiteral("btnVisualizza"));
    m_btnVisualizza->setGeometry((w - 240) / 2, 420, 240, 44);
    m_btnVisualizza->setFont(forms::verdana(12, true));
    // With auto-default off, Enter in the panel does not press Visualizza through the
    // default-button rule either.
    m_btnVisualizza->setAutoDefault(false);
    connect(m_btnVisualizza, &QPushButton::clicked, this, &TfrmListino::btnVisualizzaClick);

    const int h = m_panSelezione->height();
    m_btnGuida =
        forms::makePictureButton(m_panSelezione, "btnGuida", QRect(w - 110, h - 60, 48, 48),
                                 QStringLiteral(":/img/btn_guida.svg"), QStringLiteral("Guida"));
    // The help and exit buttons sit in the bottom-right corner, 60 pixels up from the bottom. The
    // exit button starts 56 pixels from the right edge, and the help button 54 pixels to its left,
    // leaving a 6-pixel gap between them.
    m_imgEsci = forms::makePictureButton(m_panSelezione, "imgEsci", QRect(w - 56, h - 60, 48, 48),
                                         QStringLiteral(":/img/btn_esci.svg"),
                                         QStringLiteral("Esci da questa schermata"));
    connect(m_btnGuida, &QToolButton::clicked, this, &TfrmListino::btnGuidaClick);
    // The exit picture does the same as the list's close button.
    connect(m_imgEsci, &QToolButton::clicked, this, &TfrmListino::btnChiudiClick);
    setTabOrder(m_txtTipologia, m_btnVisualizza);
}

void TfrmListino::showEvent(QShowEvent *e)
{
    TListWindow::showEvent(e);
    if (e->spontaneous())
        return;
    // The name field takes focus only while the selection panel is up; once a list is shown, that
    // panel is hidden and the focus is left alone.
    if (m_panSelezione->isVisible())
        m_txtTipologia->setFocus(Qt::OtherFocusReason);
}

void TfrmListino::btnVisualizzaClick()
{
    // The count is reset first, so a failed read leaves 0 showing while the selection panel stays
    // open.
    m_lblTotale->setText(QStringLiteral("0"));
    const QString filter = m_txtTipologia->text();
    // The filter goes to PriceListAccept untrimmed; trimming is used only for the caption.
    if (!fillFromArchive(lists::PriceListAccept(filter)))
        return; // the access error was shown; the choice stays open
    showCount();
    const QString trimmed = text::Trim(filter);
    // A blank name, or one of only spaces, shows the all-lists caption, as the selection panel's
    // hint describes.
    m_titTipologia->setText(trimmed.isEmpty() ? AllListsText() : trimmed);
    m_panSelezione->hide();
    panContainer()->show();
    txtTrova()->setFocus(Qt::OtherFocusReason);
}

void TfrmListino::showCount()
{
    // The total is the number of lines the list holds now, so it follows every fill and every
    // deletion.
    m_lblTotale->setText(QString::number(lines().size()));
}

void TfrmListino::btnEliminaClick()
{
    const int chosen = selectedRow();
    // A negative row means nothing is selected; the list stays unchanged.
    if (chosen < 0) {
        msg::Warning(QStringLiteral("Attenzione: selezionare dall'elenco la voce che si vuole "
                                    "eliminare prima di premere il pulsante di cancellazione."));
        return;
    }
    removeEntry(chosen);
    // The count is refreshed from the list after removal, so the footer and the printout agree.
    showCount();
}

void TfrmListino::btnGuidaClick()
{
    help::OpenHelp(this, HelpTitle(), HelpParagraphs());
}

QString TfrmListino::reportTitle() const
{
    // The printout's title repeats the caption on screen, trimmed.
    return QStringLiteral("Listino selezionato: ") + text::Trim(m_titTipologia->text());
}

QStringList TfrmListino::reportLines() const
{
    // The separator and the total come after the base report lines, so the printout ends with the
    // same count as the footer.
    QStringList lines = TListWindow::reportLines();
    lines << QStringLiteral("--------------------------")
          << QStringLiteral("Totale tariffe in listino: ") + text::Trim(m_lblTotale->text());
    return lines;
}

// These four paragraphs are shown under HelpTitle() by both help buttons, the one on the selection
// panel and the one in the list header.
QStringList TfrmListino::HelpParagraphs()
{
    return {
        QStringLiteral(
            "L'app Listino Tariffe Noleggio consente di visualizzare tutti i listini della "
            "propria ditta di noleggio motocicli o soltanto i listini appartenenti ad una "
            "tipologia. A tal fine è sufficiente servirsi del pulsante contraddistinto dalla "
            "lettera \"L\" nell'ambiente di lavoro del tariffario, indicare il nome di un listino "
            "nell'apposito campo che compare nella finestra successiva e premere il pulsante "
            "Visualizza. Per ottenere l'elenco di tutti i listini, bisogna premere il pulsante "
            "Visualizza senza indicare nessuna chiave di ricerca."),
        QStringLiteral(
            "La finestra dei listini mostra in apertura l'elenco dettagliato delle tariffe "
            "applicate dalla propria ditta di noleggio, indicando per ciascuno di esse la "
            "descrizione in listino, la tipologia di tariffa, il tipo di veicolo, la Classe Euro "
            "di appartenenza, il numero di posti e il prezzo indicato nel listino. In calce alla "
            "schermata è riportato il numero totale delle tariffe elencate nel listino."),
        QStringLiteral(
            "Il campo \"Listino di appartenenza\" presente nella schermata del tariffario è molto "
            "importante ai fini della creazione dei listini parziali, dal momento che serve ad "
            "associare la tariffa ad un determinato listino. Questo significa che l'utente deve "
            "inserire lo stesso valore in tale campo all'interno della scheda di ciascuna "
            "tariffa che si vuole faccia parte di un determinato listino parziale."),
        QStringLiteral(
            "Il pulsante Stampa listino tariffe permette di ottenere su carta l'elenco delle "
            "tariffe visualizzate in quel momento con l'indicazione in calce del totale delle "
            "voci in elenco."),
    };
}
