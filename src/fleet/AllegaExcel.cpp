/*
 * Builds and runs the cost ledger window on top of the generic list window. build lays out the
 * list with a black title bar and a black total bar. buildEditPanel then adds panCosti, with five
 * fields bound to a CardController. Each show the program asks for runs loadLedger, which reads
 * make, model, plate and record position from the global fleet card. loadLedger stores the cost
 * file path in the hidden lblFile, then fills the list and the total from that file. The list
 * source and the CardController both read the path through source().path, so it is only valid once
 * loadLedger has set lblFile.
 */
#include "fleet/AllegaExcel.h"
#include "ui_Autoparco.h"

#include "common/AccessibleLabels.h"
#include "common/AmountField.h"
#include "common/Artwork.h"
#include "common/Card.h"
#include "common/FocusLook.h"
#include "common/Fonts.h"
#include "common/Globals.h"
#include "common/KeyFilters.h"
#include "common/TypingLimit.h"
#include "common/services/Messages.h"
#include "core/env/Environment.h"
#include "core/env/Log.h"
#include "core/lists/CostLedger.h"
#include "core/lists/Search.h"
#include "core/records/Record.h"
#include "core/records/RecordLayout.h"
#include "core/text/Text.h"
#include "fleet/Autoparco.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

#include <exception>

namespace {

// White text on a black bar.
QLabel *blackBar(QWidget *parent, const char *name, const QString &text, const QRect &where,
                 int points, Qt::Alignment alignment)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(where);
    l->setFont(forms::verdana(points, true));
    // Vertical centring is always added to the alignment the caller asks for.
    l->setAlignment(alignment | Qt::AlignVCenter);
    l->setStyleSheet(QStringLiteral("background: black; color: white; padding: 0 10px;"));
    return l;
}

// One edit row of the panel: the record field name, which also gives the widget names "lbl" and
// "txt" plus the field, the caption, and the save warning.
struct CostField {
    const char *field;
    const char *label;
    const char *warning; // the save's warning when it is empty
};

// The order matters: buildEditPanel maps edits 0 to 4 to Data, Causale, Pagatore, Beneficiario and
// Importo by index, and binds them to the record in this same order.
const CostField kFields[] = {
    {"Data", "Data:",
     "Attenzione: per salvare la scheda è necessario indicare la data del costo sostenuto."},
    {"Causale",
     "Causale:", "Attenzione: per salvare la scheda è necessario indicare la causale del costo."},
    {"Pagatore",
     "Pagatore:", "Attenzione: per salvare la scheda è necessario indicare il nome del pagatore."},
    {"Beneficiario", "Beneficiario:",
     "Attenzione: per salvare la scheda è necessario indicare il nome del beneficiario."},
    {"Importo", "Importo: €",
     "Attenzione: per salvare la scheda è necessario indicare l'importo pagato."},
};

// Reads the global fleet card, so this window is only useful while that card exists and shows a
// vehicle.
Ui::TfrmAutoparco *card()
{
    return frmAutoparco->ui();
}

} // namespace

TfrmAllegaExcel::TfrmAllegaExcel(QWidget *parent) : TListWindow(parent) {}

TfrmAllegaExcel::~TfrmAllegaExcel() = default;

QString TfrmAllegaExcel::UnreadableAmountText()
{
    return QStringLiteral("Attenzione: l'importo di una o più voci non è leggibile e non è "
                          "compreso nel totale.");
}

void TfrmAllegaExcel::build()
{
    setupList({.caption = QStringLiteral(" Gestione costi veicolo"),
               .hint = QStringLiteral("Per modificare una voce in elenco, selezionarla con un "
                                      "clic e premere il pulsante Modifica costo."),
               .sorted = false,
               .pick = false,
               .countLine = false,
               .selectFirst = false,
               .width = 863,
               .height = 616,
               .header = 70,
               .footer = 36});
    // The path is the trimmed text of the hidden lblFile, which stays empty until loadLedger fills
    // it.
    setSource({&records::TRecCosto(), lists::CostLine(),
               [this] { return text::Trim(m_lblFile->text()); }});

    // The black title bar, then the find line's hint over the find box.
    const QRect head = headerArea();
    m_lblTitolo = blackBar(panContainer(), "lblTitolo", QStringLiteral("TIPO E TARGA VEICOLO"),
                           QRect(head.left(), head.top(), head.width(), 40), 18, Qt::AlignHCenter);
    forms::setDataLabel(m_lblTitolo, QStringLiteral("Veicolo"));
    // The total bar fills the footer area and starts at "0,00"; loadLedger sets it again on each
    // load.
    m_lblTotale = blackBar(panContainer(), "lblTotale", QStringLiteral("0,00"), footerArea(), 12,
                           Qt::AlignRight);
    forms::setDataLabel(m_lblTotale, QStringLiteral("Totale dei costi sostenuti"));
    m_lblFile = new QLabel(panContainer());
    m_lblFile->setObjectName(QStringLiteral("lblFile"));
    m_lblFile->hide();
    auto *rigo01 = new QLabel(QStringLiteral("Immettere una o più parole consecutive presenti "
                                             "nella scheda in elenco da cercare e premere il "
                                             "pulsante Trova."),
                              panContainer());
    rigo01->setObjectName(QStringLiteral("lblRigo01"));
    rigo01->setGeometry(head.left(), head.top() + 46, head.width(), 22);
    rigo01->setFont(forms::verdana(9, true));
    // The hint text also becomes the find box's accessible description.
    txtTrova()->setAccessibleDescription(rigo01->text());

    btnStampa()->setText(QStringLiteral("Stampa riepilogo"));
    m_btnAggiungi = addButton("btnAggiungi", QStringLiteral("Aggiungi costo"));
    m_btnModifica = addButton("btnModifica", QStringLiteral("Modifica costo"));
    connect(m_btnAggiungi, &QPushButton::clicked, this, &TfrmAllegaExcel::btnAggiungiClick);
    connect(m_btnModifica, &QPushButton::clicked, this, &TfrmAllegaExcel::btnModificaClick);

    buildEditPanel();
}

void TfrmAllegaExcel::buildEditPanel()
{
    m_panCosti = addPanel("panCosti");
    const int w = m_panCosti->width();
    blackBar(m_panCosti, "titIstruzioni",
             QStringLiteral("Immettere i dati nei campi sottostanti e premere Salva."),
             QRect(10, 12, w - 20, 40), 12, Qt::AlignHCenter);

    QList<QLineEdit *> edits;
    QList<QWidget *> chain;
    QList<CardController::Mandatory> mandatory;
    // Rows start at y 90 and step by 60, so the five fields sit at y 90, 150, 210, 270 and 330.
    int y = 90;
    for (const CostField &f : kFields) {
        const QString field = QString::fromLatin1(f.field);
        auto *caption = new QLabel(QString::fromUtf8(f.label), m_panCosti);
        caption->setObjectName(QStringLiteral("lbl") + field);
        caption->setGeometry(40, y + 6, 170, 24);
        caption->setFont(forms::verdana(11, true));
        auto *edit = new QLineEdit(m_panCosti);
        edit->setObjectName(QStringLiteral("txt") + field);
        // Data is 180 wide, ending at x 400, which leaves room for the calendar button placed at x
        // 410.
        edit->setGeometry(220, y, field == QLatin1String("Data") ? 180 : w - 280, 36);
        edit->setFont(forms::verdana(12, true));
        // This removes the caption's tail: "Data:" loses one character and becomes "Data", while
        // "Importo: €" ends with € and loses three, ": €", to become "Importo".
        edit->setAccessibleName(caption->text().chopped(caption->text().endsWith(u'€') ? 3 : 1));
        caption->setBuddy(edit);
        fields::installStyledBackground(edit);
        // Typing is capped at the width of the matching fixed field in the cost record, so no text
        // longer than the record can hold can be typed.
        fields::setTypingLimit(edit, records::TRecCosto().field(field).width);
        edits.append(edit);
        chain.append(edit);
        mandatory.append({edit, QString::fromUtf8(f.warning)});
        y += 60;
    }
    m_txtData = edits[0];
    m_txtCausale = edits[1];
    m_txtPagatore = edits[2];
    m_txtBeneficiario = edits[3];
    m_txtImporto = edits[4];
    // Importo is resized to a fixed 220 width after the loop, in place of the loop's w - 280.
    m_txtImporto->setGeometry(220, m_txtImporto->y(), 220, 36);
    m_txtImporto->setText(QStringLiteral("0,00"));
    fields::installEnterChain(chain);
    fields::installAmountKeyFilter(m_txtImporto);
    // The 2 here and in setAmountFields below is the number of decimals, matching the "0,00" start
    // text.
    fields::installAmountExit(m_txtImporto, 2);
    // Tab follows the kFields order; Salva and then Chiudi are added after the last field further
    // down.
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        setTabOrder(chain[i], chain[i + 1]);

    m_impData = forms::makePictureButton(m_panCosti, "impData", QRect(410, m_txtData->y(), 36, 36),
                                         QStringLiteral(":/img/btn_calendario.svg"),
                                         QStringLiteral("Data di oggi"));
    m_impData->setAccessibleDescription(QStringLiteral("Scrive la data di oggi."));
    connect(m_impData, &QToolButton::clicked, this, &TfrmAllegaExcel::impDataClick);

    m_lblPosizione = new QLabel(m_panCosti);
    m_lblPosizione->setObjectName(QStringLiteral("lblPosizione"));
    m_lblPosizione->hide();

    // The panel's buttons share the top of the list window's Chiudi button, so the row lines up
    // when the panels are swapped.
    const int buttonsTop = btnChiudi()->y();
    m_cmdClose = new QPushButton(QStringLiteral("Chiudi"), m_panCosti);
    m_cmdClose->setObjectName(QStringLiteral("cmdClose"));
    m_cmdClose->setGeometry(10, buttonsTop, 150, 36);
    m_btnSalva = new QPushButton(QStringLiteral("Salva"), m_panCosti);
    m_btnSalva->setObjectName(QStringLiteral("btnSalva"));
    m_btnSalva->setGeometry(w - 160, buttonsTop, 150, 36);
    for (QPushButton *b : {m_cmdClose, m_btnSalva}) {
        b->setFont(forms::verdana(10, true));
        // With auto-default off, a focused button does not take over as the button that Enter
        // presses.
        b->setAutoDefault(false);
    }
    setTabOrder(chain.last(), m_btnSalva);
    setTabOrder(m_btnSalva, m_cmdClose);
    connect(m_btnSalva, &QPushButton::clicked, this, &TfrmAllegaExcel::btnSalvaClick);
    connect(m_cmdClose, &QPushButton::clicked, this, &TfrmAllegaExcel::cmdCloseClick);

    // This window shows an archive it cannot reach as a warning.
    m_card = std::make_unique<CardController>(this, m_lblPosizione, records::TRecCosto(),
                                              source().path, MessageKind::Warning);
    // Field i of the record is bound to edit i, which holds only because edits was filled in
    // kFields order. The path was handed to the controller as the uncalled source().path, so
    // saving uses whatever lblFile holds at that moment.
    for (qsizetype i = 0; i < edits.size(); ++i)
        m_card->bind(QString::fromLatin1(kFields[i].field), edits[i]);
    // The save checks the fields in kFields order and shows the warning of each empty one.
    m_card->setMandatory(mandatory);
    m_card->setFirstField(m_txtData);
    m_card->setAmountFields({m_txtImporto}, 2);
}

void TfrmAllegaExcel::showEvent(QShowEvent *e)
{
    TListWindow::showEvent(e);
    if (e->spontaneous())
        return;
    // A spontaneous show, such as a restore, keeps the list; a show the program asks for reads the
    // vehicle's costs again.
    loadLedger();
}

void TfrmAllegaExcel::loadLedger()
{
    // Cleared first, so an old vehicle's total is not left showing while the new one loads.
    m_lblTotale->setText(QStringLiteral("0,00"));
    const Ui::TfrmAutoparco *c = card();
    m_lblTitolo->setText(text::Trim(c->txtMarca->text()) + QLatin1Char(' ') +
                         text::Trim(c->txtModello->text()) + QStringLiteral(" - Targa: ") +
                         text::Trim(c->txtTarga->text()));
    // Each vehicle's cost file name comes from the fleet card's record position. This must happen
    // before source().path() is called below, because that call reads lblFile.
    m_lblFile->setText(env::ProgramFile(lists::CostFileName(c->lblPosizione->text())));
    lists::CostLedger ledger;
    // If reading fails, the ledger stays default-constructed and the failure is logged. The list
    // and total are still set from it, and the access warning comes last, after focus has moved to
    // the find box.
    bool read = true;
    try {
        ledger = lists::ReadCostLedger(source().path());
    } catch (const std::exception &e) {
        logging::logFailure(QStringLiteral("frmAllegaExcel: reading the costs"), e);
        read = false;
    }
    setEntries(ledger.entries);
    m_lblTotale->setText(lists::CostTotalText(ledger.sum));
    txtTrova()->setFocus(Qt::OtherFocusReason);
    // A read failure outranks unreadable amounts, so at most one warning is shown.
    if (!read)
        msg::Warning(AccessErrorText());
    else if (ledger.unreadable)
        msg::Warning(UnreadableAmountText());
}

QString TfrmAllegaExcel::reportTitle() const
{
    const Ui::TfrmAutoparco *c = card();
    return QStringLiteral("Riepilogo costi sostenuti per ") + text::Trim(c->txtMarca->text()) +
           QLatin1Char(' ') + text::Trim(c->txtModello->text()) + QStringLiteral(" targata ") +
           text::Trim(c->txtTarga->text());
}

QStringList TfrmAllegaExcel::reportLines() const
{
    // The total is added under the base list's lines, using the text already on the total bar
    // rather than being recalculated.
    QStringList lines = TListWindow::reportLines();
    lines << QStringLiteral("--------------------------")
          << QStringLiteral("TOTALE COSTI:      ") + text::Trim(m_lblTotale->text());
    return lines;
}

void TfrmAllegaExcel::showEditPanel()
{
    m_panCosti->show();
    panContainer()->hide();
    m_txtData->setFocus(Qt::OtherFocusReason);
}

void TfrmAllegaExcel::btnAggiungiClick()
{
    m_panCosti->show();
    panContainer()->hide();
    m_card->newRecord();
}

void TfrmAllegaExcel::btnModificaClick()
{
    // An empty list gets its own message before the selection is checked.
    if (lines().isEmpty()) {
        msg::Information(
            QStringLiteral("Modifica non applicabile: la lista non contiene nessuna voce."));
        return;
    }
    const std::optional<lists::ListEntry> chosen = selectedEntry();
    if (!chosen) {
        msg::Warning(QStringLiteral("Attenzione: selezionare una voce dall'elenco prima di "
                                    "premere il pulsante di modifica."));
        return;
    }
    std::optional<lists::Picked> picked;
    try {
        // The chosen line is looked up again in the file, so a cost that another desk changed
        // since the list was read is not loaded from the old line.
        picked = lists::refind(source().path(), lists::LineBuilder(*source().layout, source().line),
                               *chosen);
    } catch (const std::exception &e) {
        logging::logFailure(QStringLiteral("frmAllegaExcel: reading the chosen cost"), e);
        msg::Warning(AccessErrorText());
        return;
    }
    if (picked) {
        records::Record record(*source().layout);
        record.setBytes(picked->bytes);
        m_card->load(record);
        // The record number found in the file is passed to the controller along with the record,
        // so the record loaded here carries its own number.
        m_card->setNumber(QString::number(picked->record));
    } else {
        // Another desk changed the cost meanwhile: nothing to load, so nothing may be saved
        // over it either.
        m_card->newRecord();
    }
    showEditPanel();
}

void TfrmAllegaExcel::btnSalvaClick()
{
    // The mandatory-field warnings and the file write are left to the CardController.
    m_card->save();
}

void TfrmAllegaExcel::cmdCloseClick()
{
    close();
}

void TfrmAllegaExcel::impDataClick()
{
    // Only the date field is changed; the user still has to press Salva to store it.
    m_txtData->setText(text::FormatDate(env::Today()));
}
