/*
 * Builds and drives the tariff card. build() binds each data control of the generated form to the
 * tariff record field named by the control's object name without its three-letter prefix, and
 * gives that control its typing limit, its place in the tab and Enter order, and its screen reader
 * name. It also sets up the amount handling, the attachment labels and the mandatory fields. The
 * slots open other windows with this card as owner: the tariff search with keyword "tariffario",
 * the price list view on the card's price list, the export window, the help and the printed sheet.
 * Each show not sent by the window system starts a new, empty record.
 */
#include "tariffs/Tariffario.h"
#include "ui_Tariffario.h"

#include "common/AllegaCartella.h"
#include "common/AmountField.h"
#include "common/Artwork.h"
#include "common/CheckDialog.h"
#include "common/Combos.h"
#include "common/Dialogs.h"
#include "common/FocusRings.h"
#include "common/Guida.h"
#include "common/KeyFilters.h"
#include "common/Pickers.h"
#include "common/TypingLimit.h"
#include "common/TypingRules.h"
#include "common/services/Printing.h"
#include "core/env/Environment.h"
#include "core/records/RecordLayout.h"
#include "core/text/FieldItems.h"
#include "core/text/Text.h"
#include "tariffs/ExpTariffario.h"
#include "tariffs/Listino.h"
#include "tariffs/TrovaTariffa.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>

namespace {

// Suggestions offered while typing in txtVeicolo. A new list is built on each call.
QStringList vehicleItems()
{
    return {QStringLiteral("Motocicletta"),     QStringLiteral("Scooter"),
            QStringLiteral("Ciclomotore"),      QStringLiteral("Sidecar"),
            QStringLiteral("Motocarro"),        QStringLiteral("Motofurgone"),
            QStringLiteral("Triciclo a motore")};
}

} // namespace

// Only the Ui object is made here. Its widgets exist once build() has run setupUi, and ui() asks
// for that through ensureBuilt() before returning it.
TfrmTariffario::TfrmTariffario(QWidget *parent) : TCardWindow(parent), m_ui(new Ui::TfrmTariffario)
{
}

void TfrmTariffario::build()
{
    // This must come first: every m_ui member used below is null until setupUi has created it.
    m_ui->setupUi(this);

    // The archive path is passed as a function, so it is worked out when the card asks for it
    // rather than fixed here. It names the same file as TfrmTrovaTariffa's source, because both go
    // through ArchiveName().
    setupCard(records::TRecTariffa(), [] { return env::ProgramFile(ArchiveName()); });
    // Each entry gives a button's object name, its picture and two texts. btnIban, placed last, is
    // the IBAN check beside its field rather than a card command.
    setupButtons({
        {"cmdNuovo", ":/img/btn_nuovo.svg", "Nuova scheda",
         "Prepara la schermata per la registrazione di una nuova scheda."},
        {"cmdDuplica", ":/img/btn_duplica.svg", "Duplica la scheda",
         "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati "
         "correnti."},
        {"cmdSalva", ":/img/btn_salva.svg", "Salva", "Salva la scheda corrente in archivio."},
        {"cmdTrova", ":/img/btn_trova.svg", "Trova", "Trova una scheda in archivio."},
        {"cmdFile", ":/img/btn_allega.svg", "Allega file", "Allega file alla scheda corrente."},
        {"cmdStampa", ":/img/btn_stampa.svg", "Stampa", "Stampa la scheda corrente."},
        {"cmdEsporta", ":/img/btn_esporta.svg", "Esporta archivio",
         "Esporta le schede in archivio in un file di Microsoft Excel."},
        {"cmdListino", ":/img/btn_listino.svg", "Listino tariffe",
         "Visualizza il listino delle tariffe."},
        {"cmdGuida", ":/img/btn_guida.svg", "Guida",
         "Visualizza la pagina della guida sensibile al contesto."},
        {"cmdEsci", ":/img/btn_esci.svg", "Esci", "Esci da questa schermata di lavoro."},
        {"btnIban", ":/img/btn_iban.svg", "Controlla l'IBAN", "Controlla l'IBAN."},
    });
    // Only these five commands get slots of this class. Attachments and the IBAN check are wired
    // by the lambdas below.
    connect(m_ui->cmdListino, &QAbstractButton::clicked, this, &TfrmTariffario::cmdListinoClick);
    connect(m_ui->cmdGuida, &QAbstractButton::clicked, this, &TfrmTariffario::cmdGuidaClick);
    connect(m_ui->cmdStampa, &QAbstractButton::clicked, this, &TfrmTariffario::cmdStampaClick);
    connect(m_ui->cmdTrova, &QAbstractButton::clicked, this, &TfrmTariffario::cmdTrovaClick);
    connect(m_ui->cmdEsporta, &QAbstractButton::clicked, this, &TfrmTariffario::cmdEsportaClick);
    // Attachments are opened under the keyword "tariffario" together with the form's attachment
    // labels.
    connect(m_ui->cmdFile, &QAbstractButton::clicked, this, [this] {
        allegati::OpenAttachments(this, QStringLiteral("tariffario"), allegati::labelsOf(*m_ui));
    });
    // The IBAN check opens already holding whatever txtIban contains.
    connect(m_ui->btnIban, &QAbstractButton::clicked, this,
            [this] { checkdialogs::openPrefilledCheck<TfrmIban>(this, m_ui->txtIban); });

    // Picture n-1 belongs to section label icoSezione0n. For example, n = 3 builds "icoSezione03"
    // and gives it ":/img/app02.svg". The "0%1" pattern only yields two-digit names for n up to 9,
    // which covers the six sections.
    const char *const pictures[6] = {":/img/app05.svg",     ":/img/btn_costi.svg",
                                     ":/img/app02.svg",     ":/img/btn_listino.svg",
                                     ":/img/btn_carta.svg", ":/img/btn_codfisc.svg"};
    for (int n = 1; n <= 6; ++n) {
        auto *ico = findChild<QLabel *>(QStringLiteral("icoSezione0%1").arg(n));
        forms::setPixmapOnShow(ico, QString::fromLatin1(pictures[n - 1]));
    }
    clearHintOver({this, m_ui->panContainer, m_ui->shpSfondo, m_ui->shpGruppo01, m_ui->shpGruppo02,
                   m_ui->shpGruppo03, m_ui->shpGruppo04, m_ui->shpGruppo05, m_ui->shpGruppo06,
                   m_ui->shpSezione01, m_ui->shpSezione02, m_ui->shpSezione03, m_ui->shpSezione04,
                   m_ui->shpSezione05, m_ui->shpSezione06, m_ui->lblPosizione});

    // txtAlimentazione is offered the engine size items; the search captions the same field
    // "Cilindrata:".
    fields::setupSuggestionCombo(m_ui->txtTariffa, fields::TariffKindItems());
    fields::setupSuggestionCombo(m_ui->txtVeicolo, vehicleItems());
    fields::setupSuggestionCombo(m_ui->txtClasse, fields::EmissionClassItems());
    fields::setupSuggestionCombo(m_ui->txtAlimentazione, fields::EngineSizeItems());

    // The data controls in record order: the Enter chain, the tab order and the record binding
    // all follow it.
    const QList<QWidget *> data = {
        m_ui->txtTariffa,       m_ui->txtDescrizione, m_ui->txtCodice,    m_ui->txtImporto,
        m_ui->txtConteggio,     m_ui->txtEccedenza,   m_ui->txtVeicolo,   m_ui->txtClasse,
        m_ui->txtAlimentazione, m_ui->txtPosti,       m_ui->txtRitiro,    m_ui->txtRiconsegna,
        m_ui->txtListino,       m_ui->txtPrezzoList,  m_ui->txtDescList,  m_ui->txtPagamento,
        m_ui->txtBanca,         m_ui->txtCauzione,    m_ui->txtIban,      m_ui->txtIntestatario,
        m_ui->txtNote,          m_ui->txtPatente,     m_ui->txtDocumenti, m_ui->txtAssicurazioni,
        m_ui->txtRequisiti};
    // Attachment labels are bound to the record, but they are kept out of the tab order, the Enter
    // chain and the typing limits.
    const QList<QWidget *> attachments = {m_ui->lblFile01, m_ui->lblFile02, m_ui->lblFile03,
                                          m_ui->lblDesc01, m_ui->lblDesc02, m_ui->lblDesc03};
    const records::RecordLayout &layout = records::TRecTariffa();
    for (QWidget *control : data) {
        // The field name is the object name without its prefix, e.g. "txtImporto" gives "Importo".
        // So every control in data must be named after a field of TRecTariffa, and its width there
        // becomes the typing limit.
        const QString field = control->objectName().mid(3);
        card().bind(field, control);
        fields::setTypingLimit(control, layout.field(field).width);
        // Screen readers name each field by the caption standing above it.
        if (auto *caption = findChild<QLabel *>(QStringLiteral("lbl") + field)) {
            // As buddy, the caption's shortcut moves the focus to the control. The accessible name
            // drops the caption's last character, so "Importo:" is read as "Importo".
            caption->setBuddy(control);
            control->setAccessibleName(caption->text().chopped(1));
        }
    }
    // The same prefix rule names these fields, so "lblFile01" binds to "File01".
    for (QWidget *label : attachments)
        card().bind(label->objectName().mid(3), label);
    // Links each control to the next one. The i + 1 bound stops before the last control, so the 25
    // controls get 24 links.
    for (qsizetype i = 0; i + 1 < data.size(); ++i)
        setTabOrder(data[i], data[i + 1]);
    // From txtRequisiti, the last field, Tab goes on to btnIban and then to the commands in this
    // order. The accessibility test walks this ring to reach cmdSalva and cmdEsci.
    forms::appendToTabRing(data.last(),
                           {m_ui->btnIban, m_ui->cmdNuovo, m_ui->cmdDuplica, m_ui->cmdSalva,
                            m_ui->cmdTrova, m_ui->cmdFile, m_ui->cmdStampa, m_ui->cmdPrimo,
                            m_ui->cmdIndietro, m_ui->cmdAvanti, m_ui->cmdUltimo, m_ui->cmdEsporta,
                            m_ui->cmdListino, m_ui->cmdGuida, m_ui->cmdEsci});
    // Enter moves through the data controls in the same record order as Tab.
    fields::installEnterChain(data);
    installHighlights();

    // Both amount fields get the same key filter and exit handling, and they start at "0,00",
    // written with a decimal comma.
    for (QLineEdit *amount : {m_ui->txtImporto, m_ui->txtPrezzoList}) {
        fields::installAmountKeyFilter(amount);
        fields::installAmountExit(amount, 4);
        amount->setText(QStringLiteral("0,00"));
    }
    fields::installUpperTrimmedTyping(m_ui->txtIban);

    // These calls hand the card the field that takes the focus on a new record, the amount fields,
    // the attachment labels and the five fields that must be filled before saving, each paired
    // with the message shown when it is empty.
    card().setFirstField(m_ui->txtTariffa);
    card().setAmountFields({m_ui->txtImporto, m_ui->txtPrezzoList});
    card().setAttachmentLabels(attachments);
    card().setMandatory({
        {m_ui->txtTariffa, QStringLiteral("Attenzione: per salvare la scheda è necessario "
                                          "indicare il tipo di tariffa.")},
        {m_ui->txtDescrizione, QStringLiteral("Attenzione: per salvare la scheda è necessario "
                                              "indicare la descrizione della tariffa.")},
        {m_ui->txtCodice, QStringLiteral("Attenzione: per salvare la scheda è necessario indicare "
                                         "il codice della tariffa.")},
        {m_ui->txtListino, QStringLiteral("Attenzione: per salvare la scheda è necessario indicare "
                                          "il nome del listino di appartenenza della tariffa.")},
        {m_ui->txtDescList,
         QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la descrizione "
                        "della tariffa da riportare in listino.")},
    });
}

TfrmTariffario::~TfrmTariffario() = default;

// Resolved through env::ProgramFile by both this card and the tariff search, so changing it moves
// both to the new file.
QString TfrmTariffario::ArchiveName()
{
    return QStringLiteral("Tariffario.pro");
}

void TfrmTariffario::showEvent(QShowEvent *e)
{
    // The base class handles the event first. Only a show requested by the program resets the
    // card: a spontaneous one, sent by the window system, keeps the card on screen as it is.
    TCardWindow::showEvent(e);
    if (!e->spontaneous())
        card().newRecord();
}

void TfrmTariffario::cmdStampaClick()
{
    // Prints the current card on the tariff sheet layout.
    printing::printSheet(this, report::TariffSheet);
}

void TfrmTariffario::cmdTrovaClick()
{
    // The search is opened with this card's keyword, and loadInto(this) makes a picked tariff load
    // into this card.
    pickers::OpenTariffSearch(this, QStringLiteral("tariffario"), pickers::loadInto(this));
}

void TfrmTariffario::cmdListinoClick()
{
    // The name is trimmed before it is handed over, so "  Estate " opens the list on "Estate".
    const QString list = text::Trim(m_ui->txtListino->text());
    // The lambda writes the name into the view's txtTipologia, so the view starts from this card's
    // price list.
    openModal<TfrmListino>(this, [&list](TfrmListino &w) { w.txtTipologia()->setText(list); });
}

void TfrmTariffario::cmdGuidaClick()
{
    // The help shows this card's own title and its six paragraphs.
    help::OpenHelp(this, HelpTitle(), HelpParagraphs());
}

QString TfrmTariffario::HelpTitle()
{
    return QStringLiteral("App Listino Tariffe");
}

QStringList TfrmTariffario::HelpParagraphs()
{
    return {
        QStringLiteral(
            "L'app Listino Tariffe permette la creazione di listini differenziati in cui "
            "registrare i dati relativi ai servizi offerti dalla propria ditta di noleggio "
            "motocicli. Tali dati potranno essere richiamati con pochi clic quando si andrà a "
            "compilare un contratto di noleggio moto o scooter senza conducente velocizzandone "
            "la compilazione."),
        QStringLiteral(
            "E' possibile indicare la tipologia di tariffa (oraria, giornaliera, weekend, "
            "settimanale o chilometrica), la descrizione del servizio, il codice della tariffa, "
            "l'importo unitario, i dati relativi al motociclo noleggiato e alle modalità di "
            "pagamento accettate, le assicurazioni fornite, i documenti richiesti al cliente, le "
            "modalità di ritiro e di riconsegna del mezzo noleggiato, il tipo di patente che "
            "abilita alla guida del veicolo, il criterio utilizzato per il conteggio delle ore "
            "di noleggio e per il calcolo delle eccedenze, e così via."),
        QStringLiteral(
            "Per inserire in archivio la scheda di una tariffa, bisogna fare clic sul pulsante "
            "Nuovo, compilare i campi di testo che interessano e premere il pulsante Salva. Per "
            "modificare una scheda esistente, bisogna visualizzarla nella schermata di lavoro "
            "usando le frecce di scorrimento dei record o la funzione di ricerca, apportare le "
            "modifiche desiderate e premere Salva."),
        QStringLiteral(
            "Il pulsante Duplica è utile se si ha bisogno di registrare due o più schede "
            "relative allo stesso servizio perché, ad esempio, il prezzo cambia a seconda della "
            "stagione dell'anno e si vuole creare una scheda per ciascun periodo. In questo "
            "modo, si potrà richiamare in maniera opportuna la scheda relativa ad una "
            "determinata tariffa in fase di compilazione dei contratti di noleggio. Per "
            "duplicare la scheda di una tariffa, basta visualizzare quella già registrata in "
            "archivio, fare clic sul pulsante Duplica, inserire i nuovi dati e premere Salva."),
        QStringLiteral(
            "Un'avanzata funzione di ricerca consente di creare riepiloghi delle tariffe "
            "utilizzando più criteri di ricerca contemporaneamente. E' possibile, ad esempio, "
            "visualizzare l'elenco delle tariffe chilometriche o giornaliere, di quelle relative "
            "ad una determinata tipologia di veicolo o cilindrata, eccetera."),
        QStringLiteral(
            "Il pulsante Esporta archivio consente di esportare tutte le tariffe in archivio in "
            "un foglio di lavoro di Excel."),
    };
}

void TfrmTariffario::cmdEsportaClick()
{
    // The export window runs modally over this card and needs no data from it.
    openModal<TfrmExpTariffario>(this);
}
