/*
 * Runs the booking summaries as export windows over the archive of the year open on the booking
 * card. The constructor passes one shared export setup, and the scope decides the rest. The yearly
 * scope fills as soon as the window shows. The monthly and daily scopes build a choice panel over
 * the hidden grid container. There, Visualizza calls fill(), which turns the scope, the open year
 * and the combo indexes into a SummaryChoice and hands refill() a closure running FillSummary. A
 * fill that succeeds swaps the panel for the grid.
 */
#include "bookings/SummaryWindow.h"

#include "bookings/OpenBookingYear.h"
#include "common/Artwork.h"
#include "common/Gradients.h"
#include "common/services/Messages.h"
#include "core/export/ExportColumns.h"
#include "core/records/RecordLayout.h"
#include "core/text/FieldItems.h"
#include "core/text/Text.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <memory>

namespace {

// The help handed to the export window: the first paragraph ends with the export window's shared
// sentence about the sheet, and the last paragraph is its shared paragraph on saving.
QStringList helpParagraphs()
{
    return {QStringLiteral("E' possibile visualizzare il riepilogo delle prenotazioni dei veicoli "
                           "registrate in un giorno, mese o anno nonché esportare lo stesso "
                           "riepilogo") +
                TExportWindow::SheetSentenceEnd(),
            QStringLiteral("Dopo aver aperto la finestra contenente la griglia dei dati, le "
                           "prenotazioni appariranno in ordine cronologico in base alla data di "
                           "ritiro del veicolo. Per esportare il riepilogo, basta fare clic "
                           "sull'icona di Excel. Questa operazione crea in tempo reale un file in "
                           "formato XLS contenente le schede in archivio, che potrà essere aperto "
                           "immediatamente rispondendo affermativamente al messaggio di domanda "
                           "che appare."),
            TExportWindow::SaveParagraph()};
}

} // namespace

// Archive opener, record layout, columns, file name, sheet texts, help and both sizes are the same
// for every summary.
TBookingSummaryWindow::TBookingSummaryWindow(QWidget *parent, const QString &caption, Scope scope)
    : TExportWindow(parent,
                    {caption, &bookings::OpenYearArchive, &records::TRecPrenotazione(),
                     exporting::BookingSummaryColumns, QStringLiteral("Prenotazioni_Veicoli.xls"),
                     QStringLiteral("Prenotazioni Veicoli"),
                     QStringLiteral("Riepilogo prenotazioni veicoli"), helpParagraphs()},
                    QSize(953, 620), QSize(924, 588)),
      m_scope(scope)
{
}

void TBookingSummaryWindow::build()
{
    // The base build comes first: the choice step copies the geometry and width of container() and
    // then hides it.
    TExportWindow::build();
    if (m_scope != Scope::Year)
        buildChoiceStep();
}

void TBookingSummaryWindow::buildChoiceStep()
{
    QWidget *pan = container();
    m_panAnno = new QWidget(this);
    m_panAnno->setObjectName(QStringLiteral("panAnno"));
    // Same rectangle as the container, so the panel covers the grid exactly while it shows.
    m_panAnno->setGeometry(pan->geometry());
    m_panAnno->setAutoFillBackground(true);
    forms::setVerticalGradient(m_panAnno, forms::SteelBlue(), Qt::white);

    m_lblAnno = new QLabel(QStringLiteral("ANNO"), m_panAnno);
    m_lblAnno->setObjectName(QStringLiteral("lblAnno"));
    m_lblAnno->setGeometry(0, 150, pan->width(), 40);
    m_lblAnno->setAlignment(Qt::AlignCenter);
    QFont big(QStringLiteral("Verdana"));
    big.setPointSize(22);
    big.setBold(true);
    m_lblAnno->setFont(big);
    // The year is data: a screen reader reads the label's text, described as the year.
    m_lblAnno->setAccessibleDescription(QStringLiteral("Anno del riepilogo"));

    auto *prompt = new QLabel(m_scope == Scope::Month
                                  ? QStringLiteral("Selezionare un mese dell'anno e premere "
                                                   "Visualizza.")
                                  : QStringLiteral("Selezionare un giorno e un mese dell'anno e "
                                                   "premere Visualizza."),
                              m_panAnno);
    prompt->setObjectName(QStringLiteral("lblMessaggio"));
    prompt->setGeometry(0, 210, pan->width(), 30);
    prompt->setAlignment(Qt::AlignCenter);

    // The choices and the button, centred as one row.
    const int rowWidth = (m_scope == Scope::Day ? 80 : 0) + 150 + 20 + 100;
    // Month box 150, gap 20 and button 100 make 270; the daily row adds a 70-wide day box and a
    // gap of 10, for 350. With a 900-wide container the daily row starts at (900 - 350) / 2 = 275,
    // the month box at 355 and the button at 355 + 170 = 525.
    int x = (pan->width() - rowWidth) / 2;
    if (m_scope == Scope::Day) {
        m_cboGiorno = new QComboBox(m_panAnno);
        m_cboGiorno->setObjectName(QStringLiteral("cboGiorno"));
        m_cboGiorno->setGeometry(x, 260, 70, 28);
        m_cboGiorno->addItems(fields::DayItems());
        m_cboGiorno->setAccessibleName(QStringLiteral("Giorno"));
        // The prompt's buddy is the first box of the row: the day box in the daily summary, the
        // month box otherwise.
        prompt->setBuddy(m_cboGiorno);
        x += 80;
    }
    m_cboSelezione = new QComboBox(m_panAnno);
    m_cboSelezione->setObjectName(QStringLiteral("cboSelezione"));
    m_cboSelezione->setGeometry(x, 260, 150, 28);
    for (const QString &month : fields::MonthItems())
        m_cboSelezione->addItem(text::UpperCase(month));
    m_cboSelezione->setAccessibleName(QStringLiteral("Mese"));
    if (!m_cboGiorno)
        prompt->setBuddy(m_cboSelezione);

    auto *btnVisualizza = new QPushButton(QStringLiteral("Visualizza"), m_panAnno);
    btnVisualizza->setObjectName(QStringLiteral("btnVisualizza"));
    btnVisualizza->setGeometry(x + 170, 260, 100, 28);
    connect(btnVisualizza, &QPushButton::clicked, this, &TBookingSummaryWindow::btnVisualizzaClick);

    auto *icoGuida = new QToolButton(m_panAnno);
    icoGuida->setObjectName(QStringLiteral("icoGuida"));
    // Two 50-wide buttons sit at the top right. Exit ends 12 from the right edge (width - 62 +
    // 50), and the guide ends 8 before exit (width - 120 + 50 = width - 70).
    icoGuida->setGeometry(pan->width() - 120, 12, 50, 50);
    icoGuida->setAutoRaise(true);
    forms::setPicture(icoGuida, QStringLiteral(":/img/btn_guida.svg"), QStringLiteral("Guida"));
    connect(icoGuida, &QToolButton::clicked, this, &TExportWindow::cmdGuidaClick);
    auto *icoEsci = new QToolButton(m_panAnno);
    icoEsci->setObjectName(QStringLiteral("icoEsci"));
    icoEsci->setGeometry(pan->width() - 62, 12, 50, 50);
    icoEsci->setAutoRaise(true);
    forms::setPicture(icoEsci, QStringLiteral(":/img/btn_esci.svg"), QStringLiteral("Esci"));
    connect(icoEsci, &QToolButton::clicked, this, &TExportWindow::cmdEsciClick);
    m_panAnno->raise();
    // The grid and its pictures wait under the choice: hidden, they take neither the focus nor
    // a key, and the Tab ring goes round the choice alone.
    pan->hide();
}

// Each accessor builds the window first and returns null when the scope has no such widget. The
// yearly summary has no panel, year label or month box, and only the daily summary has a day box.
QWidget *TBookingSummaryWindow::choicePanel() const
{
    ensureBuilt();
    return m_panAnno;
}

QLabel *TBookingSummaryWindow::yearLabel() const
{
    ensureBuilt();
    return m_lblAnno;
}

QComboBox *TBookingSummaryWindow::monthChoice() const
{
    ensureBuilt();
    return m_cboSelezione;
}

QComboBox *TBookingSummaryWindow::dayChoice() const
{
    ensureBuilt();
    return m_cboGiorno;
}

void TBookingSummaryWindow::fillOnShow()
{
    // Yearly: a failed fill closes the window later instead of leaving it empty.
    if (m_scope == Scope::Year) {
        if (!fill())
            closeLater();
        return;
    }
    // Each showing resets the boxes to their first item and focuses the month box, even when a day
    // box stands before it.
    m_cboSelezione->setCurrentIndex(0);
    if (m_cboGiorno)
        m_cboGiorno->setCurrentIndex(0);
    m_cboSelezione->setFocus(Qt::OtherFocusReason);
}

void TBookingSummaryWindow::btnVisualizzaClick()
{
    // A failed fill leaves the panel up so another choice can be tried. The yearly summary has no
    // panel and its grid already shows, so it stops here.
    if (!fill() || !m_panAnno)
        return;
    container()->show();
    m_panAnno->hide();
    grid()->setFocus(Qt::OtherFocusReason);
}

bool TBookingSummaryWindow::fill()
{
    exporting::SummaryChoice choice;
    choice.scope = m_scope;
    choice.year = bookings::OpenYear();
    // Only the boxes the scope built feed the choice, so the yearly choice carries just the scope
    // and the year.
    if (m_cboSelezione)
        choice.month = exporting::MonthName(m_cboSelezione->currentIndex());
    if (m_cboGiorno)
        choice.day = exporting::DayName(m_cboGiorno->currentIndex());
    // Kept by the window and run again when the year changes under it: the same choice.
    auto result = std::make_shared<exporting::SummaryFill>(exporting::SummaryFill::EmptyArchive);
    // The closure takes the choice and the archive path by value, fixed at this call, and writes
    // its outcome through the shared pointer, which outlives this frame. A refill that fails
    // returns false.
    if (!refill([choice, result, path = bookings::OpenYearArchive()](exporting::ExportTable &t) {
            *result = exporting::FillSummary(t, path, choice);
        }))
        return false;
    // Only the monthly and daily summaries refuse an EmptyArchive result, keeping their panel up;
    // the yearly one shows its grid as it is.
    if (*result == exporting::SummaryFill::EmptyArchive && m_scope != Scope::Year) {
        msg::Information(QStringLiteral("Nessuna prenotazione trovata."));
        return false;
    }
    return true;
}
