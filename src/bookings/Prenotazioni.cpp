/*
 * Runs the booking card: build() binds one control per field of the booking record, and each
 * non-spontaneous show returns the window to its year step. btnApriClick accepts a four-digit
 * year, puts that year's archive path in lblFile, which the card source reads, copies the year
 * into both year labels and shows a cleared card. Saving strips the combos to their edit text,
 * checks mandatory fields, writes the time labels, composes and validates both dates and refuses a
 * return before the pick-up before card().save(). Other handlers fill fields with now, import
 * customer or vehicle data, search, print, message and open export or summaries.
 */
#include "bookings/Prenotazioni.h"
#include "ui_Prenotazioni.h"

#include "bookings/ExpPrenotazioni.h"
#include "bookings/OpenBookingYear.h"
#include "bookings/RiepAnnualePren.h"
#include "bookings/RiepGiornalieroPren.h"
#include "bookings/RiepMensilePren.h"
#include "bookings/TrovaPrenotazioni.h"
#include "common/AccessibleLabels.h"
#include "common/Artwork.h"
#include "common/CheckDialog.h"
#include "common/Combos.h"
#include "common/ControlText.h"
#include "common/Dialogs.h"
#include "common/FocusRings.h"
#include "common/Guida.h"
#include "common/KeyFilters.h"
#include "common/Pickers.h"
#include "common/TypingLimit.h"
#include "common/TypingRules.h"
#include "common/services/Messages.h"
#include "common/services/Printing.h"
#include "common/services/Shell.h"
#include "core/env/Environment.h"
#include "core/links/Links.h"
#include "core/records/RecordLayout.h"
#include "core/text/FieldItems.h"
#include "core/text/Text.h"
#include "customers/TrovaClienti.h"
#include "fleet/TrovaAutomezzi.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>

namespace {

// Closing sentence of both warnings in composeDate, after a blank line.
const QString kDateNeeded =
    QStringLiteral("Per poter salvare la scheda è necessario indicare una data valida.");

// "/01/" for gennaio ... "/12/" for dicembre; empty for anything that is not a month name
// (compared trimmed and in lower case).
QString monthSlashes(const QString &name)
{
    // The month number is the position in MonthItems plus one, zero-padded: " Marzo " lowers and
    // trims to "marzo", matches index 2 and gives "/03/". The first match wins.
    const QString wanted = text::LowerCase(text::Trim(name));
    const QStringList months = fields::MonthItems();
    for (qsizetype i = 0; i < months.size(); ++i)
        if (text::LowerCase(months[i]) == wanted)
            return QStringLiteral("/%1/").arg(i + 1, 2, 10, QLatin1Char('0'));
    return {};
}

QString twoDigits(int n)
{
    // Pads to at least two characters: 7 gives "07", 45 stays "45"; a longer number keeps every
    // digit.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

// Only allocates the Ui object; the widgets exist once build() has run setupUi.
TfrmPrenotazioni::TfrmPrenotazioni(QWidget *parent)
    : TCardWindow(parent), m_ui(new Ui::TfrmPrenotazioni)
{
}

void TfrmPrenotazioni::build()
{
    // Must come first: every step below uses m_ui widgets or finds them by object name.
    m_ui->setupUi(this);

    // The card's archive path is a lambda over lblFile, read when the card needs it, so it follows
    // the year set by btnApriClick.
    setupCard(records::TRecPrenotazione(), [this] { return text::Trim(m_ui->lblFile->text()); });
    card().setInsertedMessage(QStringLiteral("La scheda corrente è stata salvata in archivio."));
    // Each entry names a button of the form by object name, then its icon resource and two texts.
    setupButtons({
        {"cmdNuovo", ":/img/btn_nuovo.svg", "Nuova scheda",
         "Prepara la schermata per la registrazione di una nuova scheda."},
        {"cmdSalva", ":/img/btn_salva.svg", "Salva", "Salva la scheda corrente in archivio."},
        {"cmdTrova", ":/img/btn_trova.svg", "Trova", "Trova una scheda in archivio."},
        {"cmdEsporta", ":/img/btn_esporta.svg", "Esporta archivio",
         "Esporta le schede in archivio in un file di Microsoft Excel."},
        {"cmdStampa", ":/img/btn_stampa.svg", "Stampa", "Stampa la scheda corrente."},
        {"cmdAnteprima", ":/img/btn_anteprima.svg", "Anteprima di stampa",
         "Visualizza l'anteprima di stampa della scheda corrente."},
        {"cmdRiepGiornaliero", ":/img/btn_riep_g.svg", "Riepilogo giornaliero",
         "Visualizza il riepilogo giornaliero delle prenotazioni veicoli."},
        {"cmdRiepMensile", ":/img/btn_riep_m.svg", "Riepilogo mensile",
         "Visualizza il riepilogo mensile delle prenotazioni veicoli."},
        {"cmdRiepAnnuale", ":/img/btn_riep_a.svg", "Riepilogo annuale",
         "Visualizza il riepilogo annuale delle prenotazioni veicoli."},
        {"cmdGuida", ":/img/btn_guida.svg", "Guida",
         "Visualizza la pagina della guida sensibile al contesto."},
        {"cmdEsci", ":/img/btn_esci.svg", "Esci", "Esci da questa schermata di lavoro."},
        {"impRitiro", ":/img/btn_calendario.svg", "Data e ora correnti per la partenza",
         "Inserisci la data e l'ora corrente."},
        {"impRiconsegna", ":/img/btn_calendario.svg", "Data e ora correnti per il rientro",
         "Inserisci la data e l'ora corrente."},
        {"impVeicolo", ":/img/btn_apri.svg", "Importa i dati del veicolo",
         "Importa i dati dal parco motocicli."},
        {"impCliente", ":/img/btn_apri.svg", "Importa i dati del cliente",
         "Importa i dati dall'archivio anagrafico dei clienti."},
        {"btnCodFisc", ":/img/btn_codfisc.svg", "Controlla il codice fiscale",
         "Controlla il codice fiscale."},
        {"btnWhatsApp", ":/img/btn_conferma.svg", "Invia conferma tramite WhatsApp",
         "Invia conferma prenotazione al cliente tramite WhatsApp."},
        {"cmdEmail", ":/img/btn_email.svg", "Invia una mail al cliente",
         "Invia una mail al cliente."},
    });
    forms::setPicture(m_ui->imgGuida, QStringLiteral(":/img/help.svg"), QStringLiteral("Guida"));
    forms::setPicture(m_ui->imgEsci, QStringLiteral(":/img/exit.svg"), QStringLiteral("Esci"));
    forms::setPixmapOnShow(m_ui->imgTitolo, QStringLiteral(":/img/appname07.svg"));
    forms::setPixmapOnShow(m_ui->icoOperatore, QStringLiteral(":/img/app07.svg"));
    forms::setPixmapOnShow(m_ui->icoRitiro, QStringLiteral(":/img/moto_placeholder.svg"));
    clearHintOver({this, m_ui->panContainer, m_ui->shpSfondo, m_ui->shpGruppo01, m_ui->shpGruppo02,
                   m_ui->shpGruppo03, m_ui->shpGruppo04, m_ui->shpGruppo05, m_ui->shpRitiro,
                   m_ui->shpVeicolo, m_ui->shpCliente, m_ui->shpRientro, m_ui->grpDataRit,
                   m_ui->grpOraRit, m_ui->grpDataRic, m_ui->grpOraRic, m_ui->icoRitiro,
                   m_ui->lblPosizione});

    connect(m_ui->btnApri, &QPushButton::clicked, this, &TfrmPrenotazioni::btnApriClick);
    connect(m_ui->impRitiro, &QAbstractButton::clicked, this, &TfrmPrenotazioni::impRitiroClick);
    connect(m_ui->impRiconsegna, &QAbstractButton::clicked, this,
            &TfrmPrenotazioni::impRiconsegnaClick);
    // cmdGuida and imgGuida both open the same help through imgGuidaClick.
    connect(m_ui->cmdGuida, &QAbstractButton::clicked, this, &TfrmPrenotazioni::imgGuidaClick);
    // The tax code check works on txtCodFisc as it stands when the button is pressed.
    connect(m_ui->btnCodFisc, &QAbstractButton::clicked, this,
            [this] { checkdialogs::openTaxCodeCheck(this, m_ui->txtCodFisc); });
    connect(m_ui->imgGuida, &QAbstractButton::clicked, this, &TfrmPrenotazioni::imgGuidaClick);
    connect(m_ui->imgEsci, &QAbstractButton::clicked, this, &TfrmPrenotazioni::cmdEsciClick);
    connect(m_ui->cmdStampa, &QAbstractButton::clicked, this, &TfrmPrenotazioni::cmdStampaClick);
    connect(m_ui->cmdAnteprima, &QAbstractButton::clicked, this,
            &TfrmPrenotazioni::cmdAnteprimaClick);
    connect(m_ui->btnWhatsApp, &QAbstractButton::clicked, this,
            &TfrmPrenotazioni::btnWhatsAppClick);
    connect(m_ui->cmdEmail, &QAbstractButton::clicked, this, &TfrmPrenotazioni::cmdEmailClick);
    connect(m_ui->cmdTrova, &QAbstractButton::clicked, this, &TfrmPrenotazioni::cmdTrovaClick);
    connect(m_ui->impCliente, &QAbstractButton::clicked, this, &TfrmPrenotazioni::impClienteClick);
    connect(m_ui->impVeicolo, &QAbstractButton::clicked, this, &TfrmPrenotazioni::impVeicoloClick);
    connect(m_ui->cmdEsporta, &QAbstractButton::clicked, this, &TfrmPrenotazioni::cmdEsportaClick);
    connect(m_ui->cmdRiepAnnuale, &QAbstractButton::clicked, this,
            &TfrmPrenotazioni::cmdRiepAnnualeClick);
    connect(m_ui->cmdRiepMensile, &QAbstractButton::clicked, this,
            &TfrmPrenotazioni::cmdRiepMensileClick);
    connect(m_ui->cmdRiepGiornaliero, &QAbstractButton::clicked, this,
            &TfrmPrenotazioni::cmdRiepGiornalieroClick);

    // The year panel.
    fields::setTypingLimit(m_ui->txtAnno, 4);
    fields::installDigitsOnlyFilter(m_ui->txtAnno);
    fields::installEnterToButton(m_ui->txtAnno, m_ui->btnApri);
    m_ui->txtAnno->setAccessibleName(QStringLiteral("Anno solare"));
    m_ui->btnApri->setAccessibleName(QStringLiteral("Apri l'anno"));

    // The card: one control per record field, bound in record order.
    const records::RecordLayout &layout = records::TRecPrenotazione();
    // Binding follows the layout's field order. For a field such as Targa the edit txtTarga is
    // taken; a field with no txt control binds its lbl label instead. Q_ASSERT stops only debug
    // builds when neither exists.
    for (const QString &field : layout.fieldNames()) {
        QWidget *control = findChild<QWidget *>(QStringLiteral("txt") + field);
        if (!control)
            control = findChild<QLabel *>(QStringLiteral("lbl") + field);
        Q_ASSERT(control);
        card().bind(field, control);
        // Only edits get a typing limit, set to the field's width in the record layout; bound
        // labels get none.
        if (control->objectName().startsWith(QLatin1String("txt")))
            fields::setTypingLimit(control, layout.field(field).width);
        // A separate lbl caption becomes the control's buddy and gives its accessible name minus
        // the last character, e.g. "Targa:" gives "Targa". When the bound control is itself that
        // lbl widget, the pair is skipped.
        if (auto *caption = findChild<QLabel *>(QStringLiteral("lbl") + field);
            caption && caption != control) {
            caption->setBuddy(control);
            control->setAccessibleName(caption->text().chopped(1));
        }
    }
    forms::setDataLabel(m_ui->lblAnnoRit, QStringLiteral("Anno della partenza"));
    forms::setDataLabel(m_ui->lblAnnoRic, QStringLiteral("Anno del rientro"));

    // The eight date and time combos: each gets its item list, starts with no item selected, and
    // gets the pick-only and selection-reset filters.
    const std::pair<QComboBox *, QStringList> pickOnly[] = {
        {m_ui->txtGiornoRit, fields::DayItems()}, {m_ui->txtMeseRit, fields::MonthItems()},
        {m_ui->txtOreRit, fields::HourItems()},   {m_ui->txtMinutiRit, fields::MinuteItems()},
        {m_ui->txtGiornoRic, fields::DayItems()}, {m_ui->txtMeseRic, fields::MonthItems()},
        {m_ui->txtOreRic, fields::HourItems()},   {m_ui->txtMinutiRic, fields::MinuteItems()}};
    for (const auto &[combo, items] : pickOnly) {
        combo->addItems(items);
        combo->setCurrentIndex(-1);
        // The edit inside an editable combo does not follow the combo's own font.
        combo->lineEdit()->setFont(combo->font());
        fields::installPickOnlyCombo(combo);
        fields::installComboSelectionReset(combo);
    }
    // Hours and minutes show "00" as edit text while no item is selected, the same start
    // ClearBookingForm restores.
    for (QComboBox *c : {m_ui->txtOreRit, m_ui->txtMinutiRit, m_ui->txtOreRic, m_ui->txtMinutiRic})
        c->setEditText(QStringLiteral("00"));
    // Plate and tax code are typed upper case and trimmed, the mobile number digits only, the mail
    // address trimmed.
    fields::installUpperTrimmedTyping(m_ui->txtTarga);
    fields::installUpperTrimmedTyping(m_ui->txtCodFisc);
    fields::installDigitsOnlyFilter(m_ui->txtTelCel);
    fields::installTrimmedTyping(m_ui->txtEmail);

    const QList<QWidget *> chain = {
        m_ui->txtGiornoRit, m_ui->txtMeseRit,   m_ui->txtOreRit,   m_ui->txtMinutiRit,
        m_ui->txtSedeRit,   m_ui->txtVeicolo,   m_ui->txtMarca,    m_ui->txtModello,
        m_ui->txtColore,    m_ui->txtPosti,     m_ui->txtTarga,    m_ui->txtAlimentazione,
        m_ui->txtCliente,   m_ui->txtCodFisc,   m_ui->txtRecapito, m_ui->txtTelCel,
        m_ui->txtEmail,     m_ui->txtGiornoRic, m_ui->txtMeseRic,  m_ui->txtOreRic,
        m_ui->txtMinutiRic, m_ui->txtSedeRic};
    // Enter moves along this list and Tab follows the same order, from the pick-up day to the
    // return branch; the tab ring then goes on from txtSedeRic through the import, action,
    // navigation, summary and exit buttons.
    fields::installEnterChain(chain);
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        setTabOrder(chain[i], chain[i + 1]);
    forms::appendToTabRing(chain.last(),
                           {m_ui->impRitiro,      m_ui->impVeicolo,     m_ui->impCliente,
                            m_ui->btnCodFisc,     m_ui->btnWhatsApp,    m_ui->cmdEmail,
                            m_ui->impRiconsegna,  m_ui->cmdNuovo,       m_ui->cmdSalva,
                            m_ui->cmdTrova,       m_ui->cmdEsporta,     m_ui->cmdStampa,
                            m_ui->cmdAnteprima,   m_ui->cmdPrimo,       m_ui->cmdIndietro,
                            m_ui->cmdAvanti,      m_ui->cmdUltimo,      m_ui->cmdRiepGiornaliero,
                            m_ui->cmdRiepMensile, m_ui->cmdRiepAnnuale, m_ui->cmdGuida,
                            m_ui->cmdEsci});
    // A separate ring for the year step: Apri, then the help and exit pictures.
    forms::appendToTabRing(m_ui->btnApri, {m_ui->imgGuida, m_ui->imgEsci});
    installHighlights();
    // txtGiornoRit is the card's first field, the same control ClearBookingForm focuses.
    card().setFirstField(m_ui->txtGiornoRit);
}

TfrmPrenotazioni::~TfrmPrenotazioni() = default;

QList<QComboBox *> TfrmPrenotazioni::combos() const
{
    // The eight date and time combos, pick-up first; ClearBookingForm and cmdSalvaClick walk them.
    return {m_ui->txtGiornoRit, m_ui->txtMeseRit, m_ui->txtOreRit, m_ui->txtMinutiRit,
            m_ui->txtGiornoRic, m_ui->txtMeseRic, m_ui->txtOreRic, m_ui->txtMinutiRic};
}

void TfrmPrenotazioni::showEvent(QShowEvent *e)
{
    TCardWindow::showEvent(e);
    // A spontaneous show, such as a restore by the window system, keeps the card as it was; any
    // show the program asks for goes back to the year step, with the current year zero-padded to
    // four digits in txtAnno.
    if (e->spontaneous())
        return;
    setWindowTitle(QStringLiteral(" Velarion - Prenotazione Mezzi"));
    m_ui->panContainer->hide();
    m_ui->panAvvio->show();
    m_ui->txtAnno->setText(QStringLiteral("%1").arg(env::Today().year(), 4, 10, QLatin1Char('0')));
    m_ui->txtAnno->setFocus(Qt::OtherFocusReason);
}

void TfrmPrenotazioni::btnApriClick()
{
    // The year becomes part of a file name: only four ASCII digits may get there, whatever
    // was typed or pasted.
    const QString year = m_ui->txtAnno->text();
    // For "2024", lblFile becomes ProgramFile("2024.car"), both year labels read 2024 and the
    // title ends in 2024. "24" or "2o24" only give the warning and focus the edit, changing
    // nothing.
    if (year.size() != 4 || !text::IsAllDigits(year)) {
        msg::Warning(
            QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."));
        m_ui->txtAnno->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_ui->lblFile->setText(env::ProgramFile(year + QStringLiteral(".car")));
    m_ui->lblAnnoRit->setText(year);
    m_ui->lblAnnoRic->setText(year);
    setWindowTitle(QStringLiteral(" Velarion - Prenotazione mezzi anno ") + year);
    m_ui->panAvvio->hide();
    m_ui->panContainer->show();
    // A newly opened year starts with an empty card, not the record shown before.
    ClearBookingForm();
}

void TfrmPrenotazioni::ClearBookingForm()
{
    // Selection goes first, then the edit text: day and month become empty, hours and minutes go
    // back to "00". The card's number is then set empty.
    for (QComboBox *c : combos())
        c->setCurrentIndex(-1);
    for (QComboBox *c :
         {m_ui->txtGiornoRit, m_ui->txtMeseRit, m_ui->txtGiornoRic, m_ui->txtMeseRic})
        c->setEditText(QString());
    for (QComboBox *c : {m_ui->txtOreRit, m_ui->txtMinutiRit, m_ui->txtOreRic, m_ui->txtMinutiRic})
        c->setEditText(QStringLiteral("00"));
    for (QLineEdit *e : {m_ui->txtVeicolo, m_ui->txtMarca, m_ui->txtModello, m_ui->txtColore,
                         m_ui->txtAlimentazione, m_ui->txtTarga, m_ui->txtPosti, m_ui->txtSedeRit,
                         m_ui->txtSedeRic, m_ui->txtCliente, m_ui->txtCodFisc, m_ui->txtRecapito,
                         m_ui->txtTelCel, m_ui->txtEmail})
        e->clear();
    card().setNumber(QString());
    m_ui->txtGiornoRit->setFocus(Qt::OtherFocusReason);
}

void TfrmPrenotazioni::cmdNuovoClick()
{
    ClearBookingForm();
}

// Checks run in table order and stop at the first failure, which shows a warning ending in its
// text and focuses its control. Empty fails on trimmed empty text, Short on fewer than two
// characters: a day of "7" passes Empty and fails Short. For each time, both Empty checks come
// before either Short check.
bool TfrmPrenotazioni::checkMandatory()
{
    enum Test { Empty, Short };
    struct Check {
        QWidget *control;
        Test test;
        const char *what;
    };
    const Check checks[] = {
        {m_ui->txtGiornoRit, Empty, "il giorno del ritiro del veicolo."},
        {m_ui->txtGiornoRit, Short, "il giorno del ritiro del veicolo usando due cifre."},
        {m_ui->txtMeseRit, Empty, "il mese del ritiro del veicolo."},
        {m_ui->txtOreRit, Empty, "l'ora del ritiro del veicolo."},
        {m_ui->txtMinutiRit, Empty, "i minuti dell'ora del ritiro del veicolo."},
        {m_ui->txtOreRit, Short, "l'ora del ritiro del veicolo usando due cifre."},
        {m_ui->txtMinutiRit, Short, "i minuti dell'ora del ritiro del veicolo usando due cifre."},
        {m_ui->txtGiornoRic, Empty, "il giorno della riconsegna del veicolo."},
        {m_ui->txtGiornoRic, Short, "il giorno della riconsegna del veicolo usando due cifre."},
        {m_ui->txtMeseRic, Empty, "il mese della riconsegna del veicolo."},
        {m_ui->txtOreRic, Empty, "l'ora della riconsegna del veicolo."},
        {m_ui->txtMinutiRic, Empty, "i minuti dell'ora della riconsegna del veicolo."},
        {m_ui->txtOreRic, Short, "l'ora della riconsegna del veicolo usando due cifre."},
        {m_ui->txtMinutiRic, Short,
         "i minuti dell'ora della riconsegna del veicolo usando due cifre."},
        {m_ui->txtVeicolo, Empty, "il tipo di veicolo."},
        {m_ui->txtMarca, Empty, "la marca del veicolo."},
        {m_ui->txtModello, Empty, "il modello del veicolo."},
        {m_ui->txtTarga, Empty, "il numero di targa del veicolo."},
        {m_ui->txtCliente, Empty, "il nome del cliente."},
    };
    for (const Check &c : checks) {
        const QString value = text::Trim(fields::textOf(c.control));
        const bool fails = c.test == Empty ? value.isEmpty() : value.size() < 2;
        if (fails) {
            msg::Warning(
                QStringLiteral("Attenzione: per salvare la scheda è necessario indicare ") +
                QString::fromUtf8(c.what));
            c.control->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

bool TfrmPrenotazioni::composeDate(QComboBox *day, QComboBox *month, QLabel *year, QLabel *date)
{
    // With day "05", month "marzo" and year 2024 the label becomes "05/03/2024". A month text not
    // in the list fails before anything is written; an impossible date such as "31/04/2024" is
    // written to the label, then refused with focus on the day.
    const QString slashes = monthSlashes(month->currentText());
    if (slashes.isEmpty()) {
        msg::Warning(QStringLiteral("Attenzione: selezionare il mese dal menu a cascata.\n\r\n\r") +
                     kDateNeeded);
        month->setFocus(Qt::OtherFocusReason);
        return false;
    }
    date->setText(text::Trim(day->currentText()) + slashes + text::Trim(year->text()));
    if (!text::IsValidDate(text::Trim(date->text()))) {
        msg::Plain(QStringLiteral("Attenzione: la data ") + text::Trim(date->text()) +
                   QStringLiteral(" non esiste.\n\r\n\r") + kDateNeeded);
        day->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void TfrmPrenotazioni::cmdSalvaClick()
{
    // Each combo keeps its visible text but loses its selected index, so the checks and labels
    // below read the edit text alone.
    for (QComboBox *c : combos()) {
        const QString keep = c->currentText();
        c->setCurrentIndex(-1);
        c->setEditText(keep);
    }
    if (!checkMandatory())
        return;
    // Times are hours, colon, minutes, e.g. "09" and "30" give "09:30". They are written before
    // the dates are checked, so a refused save still leaves them changed.
    m_ui->lblOraRit->setText(text::Trim(m_ui->txtOreRit->currentText()) + u':' +
                             text::Trim(m_ui->txtMinutiRit->currentText()));
    m_ui->lblOraRic->setText(text::Trim(m_ui->txtOreRic->currentText()) + u':' +
                             text::Trim(m_ui->txtMinutiRic->currentText()));
    if (!composeDate(m_ui->txtGiornoRit, m_ui->txtMeseRit, m_ui->lblAnnoRit, m_ui->lblDataRit))
        return;
    if (!composeDate(m_ui->txtGiornoRic, m_ui->txtMeseRic, m_ui->lblAnnoRic, m_ui->lblDataRic))
        return;
    // E.g. pick-up 10/03/2024 with return 09/03/2024 is refused; both on 10/03/2024 pass.
    const QString pickUp = text::Trim(m_ui->lblDataRit->text());
    const QString back = text::Trim(m_ui->lblDataRic->text());
    // Whole days only: a return later on the same day is fine whatever the times.
    if (*text::ParseDate(pickUp) > *text::ParseDate(back)) {
        msg::Plain(QStringLiteral("Attenzione: la data di rientro del veicolo (") + back +
                   QStringLiteral(") non può essere anteriore a quella di partenza (") + pickUp +
                   QStringLiteral(").\n\r\n\rPer poter salvare la prenotazione è necessario "
                                  "indicare un intervallo di tempo valido."));
        return;
    }
    // Reached only when every check above has passed.
    card().save();
}

void TfrmPrenotazioni::fillWithNow(QComboBox *day, QComboBox *month, QComboBox *hours,
                                   QComboBox *minutes)
{
    // At 14:07 on 5 March the fields read "05", the third month item, "14" and "07"; only edit
    // texts are set, with no item selected.
    const QDateTime now = env::Now();
    day->setEditText(twoDigits(now.date().day()));
    month->setEditText(fields::MonthItems().at(now.date().month() - 1));
    hours->setEditText(twoDigits(now.time().hour()));
    minutes->setEditText(twoDigits(now.time().minute()));
}

void TfrmPrenotazioni::impRitiroClick()
{
    fillWithNow(m_ui->txtGiornoRit, m_ui->txtMeseRit, m_ui->txtOreRit, m_ui->txtMinutiRit);
}

void TfrmPrenotazioni::impRiconsegnaClick()
{
    fillWithNow(m_ui->txtGiornoRic, m_ui->txtMeseRic, m_ui->txtOreRic, m_ui->txtMinutiRic);
}

void TfrmPrenotazioni::imgGuidaClick()
{
    help::OpenHelp(this, HelpTitle(), HelpParagraphs());
}

QString TfrmPrenotazioni::HelpTitle()
{
    return QStringLiteral("App Prenotazioni Mezzi");
}

QStringList TfrmPrenotazioni::HelpParagraphs()
{
    return {
        QStringLiteral(
            "L'app Prenotazioni Mezzi mette a disposizione un ambiente per la registrazione "
            "delle prenotazioni effettuate dai clienti che interagisce con quello dell'emissione "
            "dei contratti di noleggio moto e scooter velocizzandone la compilazione grazie ad "
            "una funzione di importazione dati. In ogni scheda di prenotazione è possibile "
            "indicare i dati anagrafici del cliente (che possono essere importati dall'apposita "
            "rubrica), un suo recapito preferenziale e un numero di cellulare, l'indirizzo di "
            "posta elettronica, i dati della moto o dello scooter da dare in noleggio "
            "importabili dal database del parco motocicli, la data e l'ora di inizio e di fine "
            "noleggio, nonché la sede di partenza e quella di rientro."),
        QStringLiteral(
            "Con pochi clic, è possibile ottenere il riepilogo giornaliero, mensile o annuale "
            "delle prenotazioni registrate. A tal fine, è sufficiente premere i pulsanti "
            "contraddistinti dalle lettere G, M e A. L'applicazione Planner Noleggi consente, "
            "invece, di visualizzare per ciascun veicolo il calendario delle prenotazioni dei "
            "noleggi effettuate in ogni anno solare al fine di controllare a vista d'occhio in "
            "quali giorni il veicolo è disponibile. La scheda di prenotazione del noleggio può "
            "essere stampata in tempo reale e consegnata al cliente, che firmerà anche per "
            "l'autorizzazione al trattamento dei dati personali."),
        QStringLiteral(
            "Per inserire la scheda di una prenotazione in archivio, dopo aver selezionato "
            "l'anno solare, bisogna fare clic sul pulsante Nuovo, compilare i campi di testo che "
            "interessano e premere il pulsante Salva. Per modificare una scheda esistente, "
            "bisogna visualizzarla nella schermata di lavoro usando le frecce di scorrimento dei "
            "record o la funzione di ricerca, apportare le modifiche desiderate e premere Salva."),
        QStringLiteral(
            "Per trovare le schede delle prenotazioni in archivio è possibile utilizzare uno o "
            "più filtri di ricerca contemporaneamente. Ad esempio, si può ottenere l'elenco di "
            "tutte le prenotazioni riferite a un certo cliente o ad uno specifico veicolo del "
            "proprio parco motocicli."),
        QStringLiteral(
            "Una volta inserita una scheda di prenotazione in archivio, è possibile inviare al "
            "cliente un messaggio di WhatsApp o una mail a conferma dell'avvenuta registrazione "
            "della sua prenotazione."),
        QStringLiteral(
            "Il software è anche in grado di esportare l'intero archivio delle prenotazioni in "
            "un file di Excel."),
    };
}

void TfrmPrenotazioni::cmdStampaClick()
{
    // Print and preview both use report::BookingSheet for this window.
    printing::printSheet(this, report::BookingSheet);
}

void TfrmPrenotazioni::cmdAnteprimaClick()
{
    printing::previewSheet(this, report::BookingSheet);
}

void TfrmPrenotazioni::btnWhatsAppClick()
{
    // The mobile number is asked for first, whatever else the card holds.
    if (text::Trim(m_ui->txtTelCel->text()).isEmpty()) {
        msg::Warning(QStringLiteral("Attenzione: per inviare la conferma di prenotazione al "
                                    "cliente tramite WhatsApp è necessario indicare il suo "
                                    "numero di cellulare."));
        m_ui->txtTelCel->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (text::Trim(m_ui->txtCliente->text()).isEmpty()) {
        msg::Warning(QStringLiteral("Attenzione: per inviare la conferma di prenotazione è "
                                    "necessario indicare il nome del cliente."));
        m_ui->txtCliente->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Both checks passed: the confirmation text comes from the window's control texts and goes to
    // a messaging link for the number as typed, untrimmed.
    TMisc::Open(links::MessagingUrl(m_ui->txtTelCel->text(),
                                    links::BookingConfirmation(printing::ControlTexts(this))));
}

void TfrmPrenotazioni::cmdEmailClick()
{
    // The address goes into the mail link as typed, with no check for empty text.
    TMisc::Open(links::MailTo(m_ui->txtEmail->text()));
}

void TfrmPrenotazioni::cmdTrovaClick()
{
    // A booking picked in the search is loaded into this card.
    pickers::OpenBookingSearch(this, QStringLiteral("prenotazioni"), pickers::loadInto(this));
}

void TfrmPrenotazioni::impClienteClick()
{
    const Ui::TfrmPrenotazioni &u = *m_ui;
    // The picked customer's Cognome and Nome both feed txtCliente; every other entry fills one
    // edit from one field.
    pickers::OpenCustomerSearch(this, QStringLiteral("prenotazioni"),
                                pickers::writeInto({{u.txtCliente, "Cognome", "Nome"},
                                                    {u.txtCodFisc, "CodFisc"},
                                                    {u.txtRecapito, "Recapito"},
                                                    {u.txtTelCel, "TelCel"},
                                                    {u.txtEmail, "Email"}}));
}

void TfrmPrenotazioni::impVeicoloClick()
{
    // The booking's "Cilindrata:" edit is txtAlimentazione: it takes the engine size.
    const Ui::TfrmPrenotazioni &u = *m_ui;
    pickers::OpenVehicleSearch(this, QStringLiteral("prenotazioni"),
                               pickers::writeInto({{u.txtVeicolo, "Tipo"},
                                                   {u.txtMarca, "Marca"},
                                                   {u.txtModello, "Modello"},
                                                   {u.txtColore, "Colore"},
                                                   {u.txtAlimentazione, "Cilindrata"},
                                                   {u.txtTarga, "Targa"},
                                                   {u.txtPosti, "Posti"}}));
}

void TfrmPrenotazioni::cmdEsportaClick()
{
    // Modal export, whose archive source reads the year open on the booking card through
    // bookings::OpenYearArchive.
    openModal<TfrmExpPrenotazioni>(this);
}

void TfrmPrenotazioni::cmdRiepAnnualeClick()
{
    openModal<TfrmRiepAnnualePren>(this);
}

void TfrmPrenotazioni::cmdRiepMensileClick()
{
    // Monthly and daily summaries get their year label from bookings::OpenYear() before they open;
    // the annual summary opens with no setup here.
    openModal<TfrmRiepMensilePren>(
        this, [](TfrmRiepMensilePren &w) { w.yearLabel()->setText(bookings::OpenYear()); });
}

void TfrmPrenotazioni::cmdRiepGiornalieroClick()
{
    openModal<TfrmRiepGiornalieroPren>(
        this, [](TfrmRiepGiornalieroPren &w) { w.yearLabel()->setText(bookings::OpenYear()); });
}
