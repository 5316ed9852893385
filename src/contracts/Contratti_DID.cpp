/*
 * Runs the rental contract window that serves both the Moto and the Scooter variant, one contract
 * record at a time. build() first sets up the generated form. It then sets up the card controller,
 * which reads and writes contracts in the variant's archive, and the buttons and per-field rules
 * taken from kFields. The variant supplies the caption, icons, layout shifts, archive name and the
 * keywords passed to pickers and date pickers, so one class covers both kinds. Each
 * non-spontaneous showing reloads the firm's standing data from the settings file and empties the
 * contract, and going back to the launcher writes that data back. Import buttons write a search
 * pick into named controls, while the find and to-settle lists load a picked record straight into
 * the card.
 */
#include "contracts/Contratti_DID.h"
#include "ui_Contratti_DID.h"

#include "bookings/ImpPrenotazioni.h"
#include "common/AllegaCartella.h"
#include "common/AmountField.h"
#include "common/Artwork.h"
#include "common/Calendario.h"
#include "common/CheckDialog.h"
#include "common/Combos.h"
#include "common/ControlText.h"
#include "common/Dialogs.h"
#include "common/Guida.h"
#include "common/KeyFilters.h"
#include "common/Pickers.h"
#include "common/TypingLimit.h"
#include "common/TypingRules.h"
#include "common/WindowName.h"
#include "contracts/ExpContratti_DID.h"
#include "contracts/Logo.h"
#include "contracts/Privacy.h"
#include "contracts/StampaContratti.h"
#include "contracts/TrovaContratti_DID.h"
#include "core/env/Environment.h"
#include "core/env/FileSystem.h"
#include "core/env/Log.h"
#include "core/records/RecordLayout.h"
#include "core/text/FieldItems.h"
#include "core/text/Text.h"
#include "customers/TrovaClienti.h"
#include "fleet/TrovaAutomezzi.h"
#include "tariffs/TrovaTariffa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>

namespace {

// Bit flags that are OR-ed into FieldRule::families. setupFields tests each bit on its own, so one
// control can get several behaviours: ProvRes has UpperTrimmed | Province | Suggest, which is 16 |
// 32 | 64 = 112, and so gets three installers.
enum Family : unsigned {
    None = 0,
    Amount = 1u << 0,       // amount key filter, normalised to four decimals on leaving
    Digits = 1u << 1,       // digits-only key filter
    Date = 1u << 2,         // read-only, filled through the date picker
    Upper = 1u << 3,        // upper-case typing
    UpperTrimmed = 1u << 4, // upper-case trimmed typing
    Province = 1u << 5,     // province list, upper-cased and trimmed on leaving
    Suggest = 1u << 6,      // editable combo with a suggestion list
};

// One row per input control of the contract. The row's order in kFields fixes the control's place
// in the tab order and the Enter ring.
struct FieldRule {
    const char *field; // record field; the control is "txt" + field, limited to the field's width
    // OR of Family bits. None still gets binding, the width limit and a place in the tab and Enter
    // chains, but nothing else.
    unsigned families;
    QStringList (*items)() = nullptr; // the suggestions of a combo
};

// The input controls in record order, which is also the Enter ring and the tab order.
const FieldRule kFields[] = {
    {"Ditta", None},
    {"NumContratto", None},
    {"Data", Date},
    {"Luogo", None},
    {"Cliente", None},
    {"Sesso", Upper},
    {"IndirizzoRes", None},
    {"ComuneRes", None},
    {"ProvRes", UpperTrimmed | Province | Suggest, fields::ProvinceItems},
    {"CapRes", None},
    {"CodFisc", UpperTrimmed},
    {"Recapito", None},
    {"DataNasc", None},
    {"ComuneNasc", None},
    {"ProvNasc", UpperTrimmed | Province | Suggest, fields::ProvinceItems},
    {"TipoPat", None},
    {"NumPat", None},
    {"EnteRil", None},
    {"DataRil", None},
    {"DataSca", None},
    {"Conducente", None},
    {"Veicolo", Suggest, fields::EngineSizeItems},
    {"Marca", None},
    {"Colore", None},
    {"Alimentazione", Suggest, fields::EmissionClassItems},
    {"Targa", UpperTrimmed},
    {"Posti", None},
    {"Impianti", None},
    {"Tariffa", Suggest, fields::TariffKindItems},
    {"Conteggio", None},
    {"Eccedenza", None},
    {"Importo", Amount},
    {"Totale", Amount},
    {"DataInizio", Date},
    {"OraInizio", None},
    {"SedeRit", None},
    {"DataFine", Date},
    {"OraFine", None},
    {"SedeRic", None},
    {"TotGiorni", Digits},
    {"Livello", Suggest, fields::FuelLevelItems},
    {"KmParte", None},
    {"KmRientro", None},
    {"Cauzione", Amount},
    {"Difetti", None},
    {"Pagamento", None},
    {"Foro", None},
    {"Assicurazioni", None},
    {"Privacy", None},
    {"Note", None},
};

// Record fields shown in "lbl" labels instead of edits. They are bound to the card but stay out of
// the tab and Enter chains.
const char *const kAttachments[] = {"File01", "File02", "File03", "Desc01", "Desc02", "Desc03"};

// Shared by the amount exit handler and the card's amount normalisation, so a typed amount and a
// loaded amount end with the same number of decimals.
constexpr int kAmountDecimals = 4;

// Opens the window of the variant's kind modally, as each opener of the contract window does.
template <class Moto, class Scooter, class Setup = void (*)(QDialog &)>
void openOfVariant(
    const contracts::Variant &variant, QWidget *owner, Setup setup = [](QDialog &) {})
{
    // Moto opens the Moto window; any other kind opens the Scooter one. setup reaches the concrete
    // dialog through openModal, and the default setup does nothing.
    if (variant.kind == contracts::Kind::Moto)
        openModal<Moto>(owner, [&](Moto &d) { setup(d); });
    else
        openModal<Scooter>(owner, [&](Scooter &d) { setup(d); });
}

// Builds the message for a missing rental date. which is "inizio" or "fine", as passed by
// cmdCalcolaClick.
QString dateWarning(const QString &which)
{
    return QStringLiteral("Attenzione: per poter effettuare il calcolo dei giorni è necessario "
                          "indicare la data di %1 noleggio.")
        .arg(which);
}

} // namespace

// m_variant is a reference, so the variant object must outlive the window. The form is only
// allocated here; build() fills it in.
TfrmContratti_DID::TfrmContratti_DID(const contracts::Variant &variant, QWidget *parent)
    : TCardWindow(parent), m_variant(variant), m_ui(new Ui::TfrmContratti_DID)
{
}

TfrmContratti_DID::~TfrmContratti_DID() = default;

// Resolved anew on each call from the variant's archive name inside the program folder.
QString TfrmContratti_DID::archivePath() const
{
    return env::ProgramFile(QLatin1String(m_variant.archiveName));
}

// Shown by writeStandingData when the settings file cannot be written.
QString TfrmContratti_DID::StandingDataErrorText()
{
    return QStringLiteral(
        "Attenzione: il sistema non permette di salvare i dati della ditta.\n\r\n\r"
        "Accertarsi di possedere i privilegi di scrittura nella cartella di "
        "installazione del programma.");
}

// The order matters: setupUi must precede every m_ui and findChild use, and setupCard must precede
// setupFields, which binds controls to card().
void TfrmContratti_DID::build()
{
    m_ui->setupUi(this);
    // Both variants share one form: each takes its own name, which its failure lines give.
    forms::nameAfterClass(this);
    setWindowTitle(QString::fromUtf8(m_variant.caption));

    // The path is given as a lambda, so it is computed when the card needs it. Access errors
    // default to the Error kind.
    setupCard(
        records::TRecContratto(), [this] { return archivePath(); }, MessageKind::Error);
    // Failures while saving or moving to the first record are reported as warnings instead of
    // errors.
    card().setAccessErrorKind(CardController::Operation::Save, MessageKind::Warning);
    card().setAccessErrorKind(CardController::Operation::First, MessageKind::Warning);
    card().setNewOpensFile(true);
    // Each row names a control, its icon resource (empty for none) and two texts for it.
    setupButtons({
        {"cmdNuovo", ":/img/btn_nuovo.svg", "Nuovo contratto",
         "Predispone la schermata per l'emissione di un nuovo contratto."},
        {"cmdImporta", ":/img/btn_importa.svg", "Importa da una prenotazione",
         "Importa i dati dall'archivio annuale delle prenotazioni."},
        {"cmdSalva", ":/img/btn_salva.svg", "Salva", "Salva o aggiorna il contratto corrente."},
        {"cmdTrova", ":/img/btn_trova.svg", "Trova", "Trova un contratto in archivio."},
        {"cmdFile", ":/img/btn_allega.svg", "Allega file", "Allega file al contratto corrente."},
        {"cmdPrivacy", ":/img/btn_privacy.svg", "Informativa sulla privacy",
         "Stampa l'informativa sulla privacy."},
        {"cmdStampa", ":/img/btn_stampa_contratto.svg", "Stampa contratto",
         "Stampa il contratto corrente."},
        {"cmdStatoVeicolo", ":/img/btn_stato_veicolo.svg", "Scheda stato veicolo",
         "Stampa scheda verifica stato veicolo."},
        {"cmdPrimo", "", "Primo contratto", "Visualizza il primo contratto in archivio."},
        {"cmdIndietro", "", "Contratto precedente",
         "Visualizza il contratto precedente in archivio."},
        {"cmdAvanti", "", "Contratto successivo",
         "Visualizza il contratto successivo in archivio."},
        {"cmdUltimo", "", "Ultimo contratto", "Visualizza l'ultimo contratto in archivio."},
        {"cmdEsporta", ":/img/btn_esporta.svg", "Esporta in Excel",
         "Esporta i contratti in archivio in un file di Microsoft Excel."},
        {"cmdDaSaldare", ":/img/btn_dasaldare.svg", "Contratti da saldare",
         "Visualizza il riepilogo dei contratti da saldare."},
        {"cmdGuida", ":/img/btn_guida.svg", "Guida",
         "Visualizza la pagina della guida sensibile al contesto."},
        {"cmdEsci", ":/img/btn_esci.svg", "Esci", "Esci da questa schermata di lavoro."},
        {"btnLogo", ":/img/btn_logo.svg", "Logo della ditta",
         "Carica il logo della ditta di noleggio."},
        {"btnCodFisc", ":/img/btn_codfisc.svg", "Controlla il codice fiscale",
         "Controlla il codice fiscale."},
        {"impCliente", ":/img/btn_importa_dati.svg", "Importa i dati del cliente",
         "Importa i dati dall'archivio anagrafico dei clienti."},
        {"impVeicolo", ":/img/btn_importa_dati.svg", "Importa i dati del veicolo",
         "Importa i dati dal parco motocicli."},
        {"impTariffa", ":/img/btn_importa_dati.svg", "Importa i dati della tariffa",
         "Importa i dati dal tariffario noleggi."},
        {"cmdCalcola", "", "Calcola", "Calcola il numero totale dei giorni di noleggio."},
        {"chkDaSaldare", "", "Da saldare",
         "Spunta questa casella per annotare che il cliente deve ancora saldare il conto."},
    });
    clearHintOver({this, m_ui->panContainer, m_ui->shpContainer, m_ui->shpPulsanti01,
                   m_ui->shpPulsanti02, m_ui->shpPulsanti03, m_ui->shpPulsanti04,
                   m_ui->shpPulsanti05, m_ui->shpPulsanti06, m_ui->shpPulsanti07, m_ui->shpRecord,
                   m_ui->shpSezione01, m_ui->shpSezione02});
    // Fixed icons, plus the customer and vehicle icons that come from the variant.
    const std::pair<QLabel *, const char *> decorations[] = {
        {m_ui->icoDitta, ":/img/ico_ditta.svg"},
        {m_ui->icoCodFisc, ":/img/btn_codfisc.svg"},
        {m_ui->icoPatente, ":/img/ico_patente.svg"},
        {m_ui->icoImporto, ":/img/ico_euro.svg"},
        {m_ui->icoChiavi, ":/img/ico_chiavi.svg"},
        {m_ui->icoDot, ":/img/ico_dot.svg"},
        {m_ui->icoCarburante, ":/img/ico_carburante.svg"},
        {m_ui->icoCauzione, ":/img/ico_euro.svg"},
        {m_ui->icoForo, ":/img/ico_foro.svg"},
        {m_ui->icoCliente, m_variant.customerIcon},
        {m_ui->icoAuto, m_variant.vehicleIcon}};
    // Shifts the two variant pictures and their neighbouring controls before the pixmaps are
    // assigned below.
    setupVariantLayout();
    for (const auto &[label, resource] : decorations)
        forms::setPixmapOnShow(label, QString::fromUtf8(resource));

    setupFields();

    connect(m_ui->cmdCalcola, &QPushButton::clicked, this, &TfrmContratti_DID::cmdCalcolaClick);
    connect(m_ui->cmdGuida, &QToolButton::clicked, this, &TfrmContratti_DID::cmdGuidaClick);
    connect(m_ui->btnLogo, &QToolButton::clicked, this, &TfrmContratti_DID::btnLogoClick);
    connect(m_ui->impCliente, &QToolButton::clicked, this, &TfrmContratti_DID::impClienteClick);
    connect(m_ui->impVeicolo, &QToolButton::clicked, this, &TfrmContratti_DID::impVeicoloClick);
    connect(m_ui->impTariffa, &QToolButton::clicked, this, &TfrmContratti_DID::impTariffaClick);
    connect(m_ui->cmdImporta, &QToolButton::clicked, this, &TfrmContratti_DID::cmdImportaClick);
    // The attachment dialog receives the variant's caller keyword and the form's attachment
    // labels.
    connect(m_ui->cmdFile, &QAbstractButton::clicked, this, [this] {
        allegati::OpenAttachments(this, QString::fromLatin1(m_variant.callerKeyword),
                                  allegati::labelsOf(*m_ui));
    });
    // Checks the tax code that is currently in txtCodFisc.
    connect(m_ui->btnCodFisc, &QAbstractButton::clicked, this,
            [this] { checkdialogs::openTaxCodeCheck(this, m_ui->txtCodFisc); });
    connect(m_ui->cmdTrova, &QAbstractButton::clicked, this, &TfrmContratti_DID::cmdTrovaClick);
    connect(m_ui->cmdDaSaldare, &QAbstractButton::clicked, this,
            &TfrmContratti_DID::cmdDaSaldareClick);
    connect(m_ui->cmdEsporta, &QAbstractButton::clicked, this, &TfrmContratti_DID::cmdEsportaClick);
    connect(m_ui->cmdStampa, &QAbstractButton::clicked, this, &TfrmContratti_DID::cmdStampaClick);
    connect(m_ui->cmdStatoVeicolo, &QAbstractButton::clicked, this,
            &TfrmContratti_DID::cmdStatoVeicoloClick);
    connect(m_ui->cmdPrivacy, &QAbstractButton::clicked, this, &TfrmContratti_DID::cmdPrivacyClick);
}

void TfrmContratti_DID::setupVariantLayout()
{
    // The scooter's pictures are narrower: the edit beside each starts further left and grows.
    const auto widen = [this](QLabel *picture, const char *field, int shift) {
        // A shift of zero leaves the picture and its controls where the form placed them.
        if (shift == 0)
            return;
        // The picture loses shift pixels of width on its right side, which frees room for the
        // controls beside it.
        picture->resize(picture->width() - shift, picture->height());
        for (const char *prefix : {"txt", "eff", "lbl"}) {
            auto *w = findChild<QWidget *>(QLatin1String(prefix) + QLatin1String(field));
            // Each control moves left by shift and grows by shift, so its right edge stays in
            // place: with shift 20, x 100 and width 200 become x 80 and width 220, and the right
            // edge stays at 300. The txt, eff and lbl controls of the field must all exist.
            w->setGeometry(w->x() - shift, w->y(), w->width() + shift, w->height());
        }
    };
    widen(m_ui->icoCliente, "Cliente", m_variant.customerShift);
    widen(m_ui->icoAuto, "Veicolo", m_variant.vehicleShift);
}

void TfrmContratti_DID::setupFields()
{
    // Gives each field's width, which becomes the typing limit of its control.
    const records::RecordLayout &layout = records::TRecContratto();
    QList<QWidget *> chain;
    QList<QWidget *> amounts;
    // Walks kFields in order, so chain ends up in record order for both the tab order and the
    // Enter ring.
    for (const FieldRule &rule : kFields) {
        const QString name = QString::fromLatin1(rule.field);
        auto *control = findChild<QWidget *>(QStringLiteral("txt") + name);
        // Every kFields row must match a "txt" control on the form.
        Q_ASSERT(control);
        chain << control;
        card().bind(name, control);
        fields::setTypingLimit(control, layout.field(name).width);
        // Suggest controls must be QComboBox, and items is called only for these rows.
        if (rule.families & Suggest)
            fields::setupSuggestionCombo(qobject_cast<QComboBox *>(control), rule.items());
        // Amount controls must be QLineEdit. They are also collected so the card can normalise
        // them when a record is loaded.
        if (rule.families & Amount) {
            auto *edit = qobject_cast<QLineEdit *>(control);
            fields::installAmountKeyFilter(edit);
            fields::installAmountExit(edit, kAmountDecimals);
            amounts << edit;
        }
        if (rule.families & Digits)
            fields::installDigitsOnlyFilter(control);
        if (rule.families & Upper)
            fields::installUpperTyping(control);
        if (rule.families & UpperTrimmed)
            fields::installUpperTrimmedTyping(control);
        if (rule.families & Province)
            fields::installProvinceExit(qobject_cast<QComboBox *>(control));
        // Data gets dateKeyword and DataInizio gets startKeyword. Any other Date row gets
        // endKeyword, and in kFields that row is only DataFine.
        if (rule.families & Date) {
            const char *keyword = name == QLatin1String("Data")         ? m_variant.dateKeyword
                                  : name == QLatin1String("DataInizio") ? m_variant.startKeyword
                                                                        : m_variant.endKeyword;
            calendario::installDatePicker(qobject_cast<QLineEdit *>(control), this,
                                          QLatin1String(keyword));
        }
    }
    // Bound outside kFields, so the check box is stored with the record but stays out of the
    // typing chains.
    card().bind(QStringLiteral("DaSaldare"), m_ui->chkDaSaldare);
    for (const char *field : kAttachments)
        card().bind(QLatin1String(field),
                    findChild<QLabel *>(QStringLiteral("lbl") + QLatin1String(field)));
    // Links each control to the next one. The i + 1 bound keeps the index in range, so the 50 rows
    // give 49 links.
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        setTabOrder(chain[i], chain[i + 1]);
    // Enter moves through the same order as Tab.
    fields::installEnterChain(chain);
    installHighlights();

    // The firm's standing controls, looked up by the control names in StandingKeys. The card keeps
    // their text when a new contract is started.
    QList<QWidget *> standing;
    for (const contracts::StandingKey &k : contracts::StandingKeys())
        standing << findChild<QWidget *>(QLatin1String(k.control));
    card().setKeptOnNew(standing);
    card().setAmountFields(amounts, kAmountDecimals);
    card().setFirstField(m_ui->txtCliente);
    // Builds each "field required" message, which ends with a period.
    const auto warning = [](const char *what) {
        return QStringLiteral("Attenzione: per salvare la scheda è necessario indicare ") +
               QString::fromUtf8(what) + u'.';
    };
    QLineEdit *data = m_ui->txtData;
    // txtData has two entries: a plain one, and one whose predicate returns true when the trimmed
    // text is not a real date, such as day 31 in February.
    card().setMandatory({
        {m_ui->txtDitta, warning("la denominazione della ditta di noleggio")},
        {data, warning("la data di stipula del contratto")},
        {data,
         QStringLiteral("Attenzione: la data indicata non esiste.\n\r\n\rPer poter salvare la "
                        "scheda è necessario indicare una data valida nel formato gg/mm/anno."),
         [data] { return !text::IsValidDate(text::Trim(data->text())); }},
        {m_ui->txtLuogo, warning("il luogo di stipula del contratto")},
        {m_ui->txtCliente, warning("il nome del cliente")},
        {m_ui->txtMarca, warning("la marca e modello del veicolo noleggiato")},
        {m_ui->txtTarga, warning("la targa del veicolo noleggiato")},
    });
}

// Delegates entirely to the card controller.
void TfrmContratti_DID::ClearContractForm()
{
    card().clear();
}

void TfrmContratti_DID::showEvent(QShowEvent *e)
{
    TCardWindow::showEvent(e);
    // Restoring a minimized window is no new showing.
    if (e->spontaneous())
        return;
    // Standing data is read first and the contract emptied after, so each programmatic showing
    // starts a blank contract for the firm in the settings file.
    readStandingData();
    ClearContractForm();
}

bool TfrmContratti_DID::beforeBackToLauncher()
{
    // Returns true even when writing fails, so leaving the window is never blocked.
    writeStandingData();
    return true;
}

void TfrmContratti_DID::readStandingData()
{
    QStringList values;
    try {
        // If this throws, values stays empty.
        values = contracts::ReadStandingData(env::ProgramFile(contracts::SettingsFileName()));
    } catch (const std::exception &e) {
        // The fields stay empty, and the desk is told: a settings file that is there but cannot
        // be read holds data unknown, not blank, and the closing will not overwrite it.
        logging::logFailure(objectName() + QStringLiteral(": reading the standing data"), e);
        msg::Warning(CardController::AccessErrorText());
    }
    const QList<contracts::StandingKey> keys = contracts::StandingKeys();
    // QStringList::value gives an empty string past the list's end, so a missing value blanks its
    // control: 3 keys and 2 values leave the third control empty.
    for (qsizetype i = 0; i < keys.size(); ++i)
        fields::setTextOf(findChild<QWidget *>(QLatin1String(keys[i].control)), values.value(i));
}

void TfrmContratti_DID::writeStandingData()
{
    QStringList values;
    // Values are collected in StandingKeys order, the same order readStandingData uses to hand
    // them back out.
    for (const contracts::StandingKey &k : contracts::StandingKeys())
        values << fields::textOf(findChild<QWidget *>(QLatin1String(k.control)));
    try {
        contracts::WriteStandingData(env::ProgramFile(contracts::SettingsFileName()), values);
    } catch (const std::exception &e) {
        logging::logFailure(objectName() + QStringLiteral(": saving the standing data"), e);
        // The file keeps its former content whole; the desk still goes back to the launcher.
        msg::Warning(StandingDataErrorText());
    }
}

void TfrmContratti_DID::cmdNuovoClick()
{
    // Goes on only when the card reports Done; any other outcome leaves the form untouched.
    if (card().newRecord() != CardController::Outcome::Done)
        return;
    // Both the contract date and the rental start date get today. The start time gets the current
    // time as HH:mm, such as 09:05.
    const QString today = text::FormatDate(env::Today());
    m_ui->txtData->setText(today);
    m_ui->txtDataInizio->setText(today);
    m_ui->txtOraInizio->setText(env::Now().time().toString(QStringLiteral("HH:mm")));
    m_ui->txtCliente->setFocus(Qt::OtherFocusReason);
}

// Checks run in a fixed order: start empty, end empty, start valid, end valid, then order. Each
// failure focuses the offending edit, except the order check, and stops before TotGiorni changes.
void TfrmContratti_DID::cmdCalcolaClick()
{
    const QString start = text::Trim(m_ui->txtDataInizio->text());
    const QString end = text::Trim(m_ui->txtDataFine->text());
    if (start.isEmpty()) {
        msg::Warning(dateWarning(QStringLiteral("inizio")));
        m_ui->txtDataInizio->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (end.isEmpty()) {
        msg::Warning(dateWarning(QStringLiteral("fine")));
        m_ui->txtDataFine->setFocus(Qt::OtherFocusReason);
        return;
    }
    const std::pair<QString, QLineEdit *> dates[] = {{start, m_ui->txtDataInizio},
                                                     {end, m_ui->txtDataFine}};
    for (const auto &[d, edit] : dates) {
        // The start date is checked before the end date, so only the first invalid one is reported
        // and focused.
        if (!text::IsValidDate(d)) {
            msg::Plain(QStringLiteral("Attenzione: la data ") + d +
                       QStringLiteral(" non esiste.\n\r\n\rPer poter visualizzare il riepilogo è "
                                      "necessario indicare una data valida."));
            edit->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // Parsing relies on ParseDate giving a value for any text that IsValidDate accepted just
    // above.
    const QDate from = *text::ParseDate(start);
    const QDate to = *text::ParseDate(end);
    // Equal dates pass this check. Only an end date earlier than the start date is refused.
    if (from > to) {
        msg::Plain(QStringLiteral("Attenzione: la data di fine noleggio (") + end +
                   QStringLiteral(") non può essere anteriore a quella di inizio noleggio (") +
                   start +
                   QStringLiteral(").\n\r\n\rPer poter visualizzare il riepilogo è necessario "
                                  "indicare un intervallo di tempo valido."));
        return;
    }
    // The day count is taken from RentalDays and written as a plain integer.
    m_ui->txtTotGiorni->setText(QString::number(contracts::RentalDays(from, to)));
}

// The help page uses the contract help title and paragraphs.
void TfrmContratti_DID::cmdGuidaClick()
{
    help::OpenHelp(this, contracts::HelpTitle(), contracts::HelpParagraphs());
}

void TfrmContratti_DID::impClienteClick()
{
    const Ui::TfrmContratti_DID &u = *m_ui;
    // Each row maps a contract control to customer field names. The Cliente row takes two fields,
    // Cognome and Nome.
    pickers::OpenCustomerSearch(this, QLatin1String(m_variant.callerKeyword),
                                pickers::writeInto({{u.txtCliente, "Cognome", "Nome"},
                                                    {u.txtSesso, "Sesso"},
                                                    {u.txtIndirizzoRes, "IndirizzoRes"},
                                                    {u.txtComuneRes, "ComuneRes"},
                                                    {u.txtProvRes, "ProvRes"},
                                                    {u.txtCapRes, "CapRes"},
                                                    {u.txtCodFisc, "CodFisc"},
                                                    {u.txtRecapito, "Recapito"},
                                                    {u.txtDataNasc, "DataNasc"},
                                                    {u.txtComuneNasc, "ComuneNasc"},
                                                    {u.txtProvNasc, "ProvNasc"},
                                                    {u.txtTipoPat, "TipoPat"},
                                                    {u.txtNumPat, "NumPat"},
                                                    {u.txtEnteRil, "EnteRil"},
                                                    {u.txtDataRil, "DataRil"},
                                                    {u.txtDataSca, "DataSca"}}));
}

void TfrmContratti_DID::impVeicoloClick()
{
    // The contract's txtVeicolo is its engine-size list and txtAlimentazione its Euro class.
    const Ui::TfrmContratti_DID &u = *m_ui;
    // Marca is filled from Marca and Modello together.
    pickers::OpenVehicleSearch(this, QLatin1String(m_variant.callerKeyword),
                               pickers::writeInto({{u.txtMarca, "Marca", "Modello"},
                                                   {u.txtVeicolo, "Cilindrata"},
                                                   {u.txtColore, "Colore"},
                                                   {u.txtAlimentazione, "Ambiente"},
                                                   {u.txtTarga, "Targa"},
                                                   {u.txtPosti, "Posti"}}));
}

void TfrmContratti_DID::impTariffaClick()
{
    const Ui::TfrmContratti_DID &u = *m_ui;
    // Fills the tariff, counting, excess, amount, deposit and insurance controls from the picked
    // tariff.
    pickers::OpenTariffSearch(this, QLatin1String(m_variant.callerKeyword),
                              pickers::writeInto({{u.txtTariffa, "Tariffa"},
                                                  {u.txtConteggio, "Conteggio"},
                                                  {u.txtEccedenza, "Eccedenza"},
                                                  {u.txtImporto, "Importo"},
                                                  {u.txtCauzione, "Cauzione"},
                                                  {u.txtAssicurazioni, "Assicurazioni"}}));
}

void TfrmContratti_DID::cmdImportaClick()
{
    // The booking's engine size (its txtAlimentazione) goes into the contract's engine-size
    // list.
    const Ui::TfrmContratti_DID &u = *m_ui;
    // The booking's DataRit and OraRit give the rental start, and its DataRic and OraRic give the
    // rental end.
    pickers::OpenBookingImport(this, QLatin1String(m_variant.callerKeyword),
                               pickers::writeInto({{u.txtDataInizio, "DataRit"},
                                                   {u.txtOraInizio, "OraRit"},
                                                   {u.txtDataFine, "DataRic"},
                                                   {u.txtOraFine, "OraRic"},
                                                   {u.txtVeicolo, "Alimentazione"},
                                                   {u.txtMarca, "Marca", "Modello"},
                                                   {u.txtColore, "Colore"},
                                                   {u.txtTarga, "Targa"},
                                                   {u.txtPosti, "Posti"},
                                                   {u.txtCliente, "Cliente"},
                                                   {u.txtCodFisc, "CodFisc"},
                                                   {u.txtRecapito, "Recapito"},
                                                   {u.txtSedeRit, "SedeRit"},
                                                   {u.txtSedeRic, "SedeRic"}}));
}

void TfrmContratti_DID::cmdTrovaClick()
{
    // The caller keyword is also written into the list window's lblMemory.
    const QString keyword = QLatin1String(m_variant.callerKeyword);
    // A pick is the contract window's own card load: every field, the check box, the
    // attachments and the record number, so that Salva updates the very record picked.
    openOfVariant<TfrmTrovaContratti_DID_Moto, TfrmTrovaContratti_DID_Scooter>(
        m_variant, this, [&](TListWindow &d) {
            d.lblMemory()->setText(keyword);
            d.setTarget(pickers::loadInto(this));
        });
}

void TfrmContratti_DID::cmdDaSaldareClick()
{
    // Same load target as the find window, but lblMemory gets no keyword.
    openOfVariant<TfrmDaSaldare_DID_Moto, TfrmDaSaldare_DID_Scooter>(
        m_variant, this, [this](TListWindow &d) { d.setTarget(pickers::loadInto(this)); });
}

void TfrmContratti_DID::cmdEsportaClick()
{
    // The export window of the variant is opened without any setup.
    openOfVariant<TfrmExpContratti_DID_Moto, TfrmExpContratti_DID_Scooter>(m_variant, this);
}

void TfrmContratti_DID::cmdStampaClick()
{
    // The contract print window of the variant is opened without any setup.
    openOfVariant<TfrmStampa_Contratti_DID_Moto, TfrmStampa_Contratti_DID_Scooter>(m_variant, this);
}

void TfrmContratti_DID::cmdStatoVeicoloClick()
{
    // The vehicle condition sheet of the variant is opened without any setup.
    openOfVariant<TfrmStampa_Scheda_Danni_Moto, TfrmStampa_Scheda_Danni_Scooter>(m_variant, this);
}

void TfrmContratti_DID::cmdPrivacyClick()
{
    // The privacy notice is preset from this window before it opens.
    openModal<TfrmPrivacy>(this, [this](TfrmPrivacy &notice) { notice.presetFrom(this); });
}

void TfrmContratti_DID::btnLogoClick()
{
    // Opens the logo dialog modally, with no preset.
    openModal<TfrmLogo>(this);
}
