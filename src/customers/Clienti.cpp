/*
 * Implements the customer card window. build lays out the design, gives the card its record layout
 * and archive path, and sets up the toolbar buttons. It then binds every record field to its
 * control through setupFields and connects the buttons to search, call-back list, export,
 * printing, PDF and the check dialogs. The kFields table drives each field's binding, typing
 * limit, key and typing rules and its place in the Enter chain. Each non-spontaneous showing
 * starts a new card.
 */
#include "customers/Clienti.h"
#include "ui_Clienti.h"

#include "common/AllegaCartella.h"
#include "common/Artwork.h"
#include "common/CheckDialog.h"
#include "common/Combos.h"
#include "common/Dialogs.h"
#include "common/Guida.h"
#include "common/Hints.h"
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
#include "customers/ExpClienti.h"
#include "customers/Ricontatta.h"
#include "customers/TrovaClienti.h"

#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QShowEvent>

namespace {

// Flags are combined with "|" for each field, and setupFields tests each bit on its own, so one
// field can get several rules; ProvRes gets three.
enum Family : unsigned {
    None = 0,
    Forbidden = 1u << 0,       // forbidden-character key filter
    ForbiddenButAmp = 1u << 1, // the same, "&" allowed (company names)
    Digits = 1u << 2,          // digits-only key filter
    Upper = 1u << 3,           // upper-case typing
    UpperTrimmed = 1u << 4,    // upper-case trimmed typing
    Trimmed = 1u << 5,         // trimmed typing, and on leaving
    Province = 1u << 6,        // province combo: selection reset on entering, tidied on leaving
};

// One row of the field table: setupFields finds the control "txt" plus field, binds it to the
// record field of the same name and caps typing at width.
struct FieldRule {
    const char *field; // record field; the control is "txt" + field
    int width;         // typing limit, the width of the record field
    unsigned families;
};

// In record order, which is also the order of the Enter chain.
constexpr FieldRule kFields[] = {
    {"Cognome", 50, Forbidden},
    {"Nome", 50, Forbidden},
    {"Ditta", 50, ForbiddenButAmp},
    {"Sesso", 1, Upper},
    {"Recapito", 50, Forbidden},
    {"IndirizzoRes", 50, Forbidden},
    {"ProvRes", 2, Forbidden | UpperTrimmed | Province},
    {"ComuneRes", 50, Forbidden},
    {"CapRes", 5, Digits | UpperTrimmed},
    {"DataNasc", 30, None},
    {"ComuneNasc", 50, None},
    {"ProvNasc", 2, UpperTrimmed | Province},
    {"TelCasa", 30, None},
    {"TelUff", 30, None},
    {"TelCel", 30, Digits},
    {"Pec", 60, Forbidden | UpperTrimmed},
    {"Email", 50, Trimmed},
    {"CodFisc", 16, Forbidden | UpperTrimmed},
    {"Carta", 30, Digits},
    {"ScadeCarta", 30, None},
    {"PartitaIva", 11, Digits},
    {"Iban", 27, Forbidden | UpperTrimmed},
    {"TipoPat", 30, None},
    {"NumPat", 50, None},
    {"EnteRil", 50, None},
    {"DataRil", 10, None},
    {"DataSca", 10, None},
    {"Conducente", 250, None},
    {"Questioni", 250, None},
    {"Note", 250, None},
    {"CodiceDest", 7, Forbidden | UpperTrimmed},
};

// Each attachment field is shown in a label named "lbl" plus the field, bound to the card and
// handed to it as an attachment label; none of them joins the Enter chain.
const char *const kAttachments[] = {"File01", "File02", "File03", "Desc01", "Desc02", "Desc03"};

// Moving the mouse over the window's background empties the status line. Only a real move
// does: the window appearing under a still pointer keeps the line's first sentence.
class MoveClearsHint : public QObject {
public:
    // The label is held through QPointer, so once the label is destroyed the pointer reads null
    // and moves are ignored.
    MoveClearsHint(QLabel *panInfo, QObject *parent) : QObject(parent), m_panInfo(panInfo) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        // Every kind of event other than a mouse move passes through untouched.
        if (e->type() == QEvent::MouseMove && m_panInfo)
            m_panInfo->clear();
        // Returning false lets the move reach the watched widget as usual.
        return false;
    }

private:
    QPointer<QLabel> m_panInfo;
};

} // namespace

// The constructor only creates the design object; the design's controls are made in build, so none
// of them exists until build has run.
TfrmClienti::TfrmClienti(QWidget *parent) : TCardWindow(parent), m_ui(new Ui::TfrmClienti) {}

void TfrmClienti::build()
{
    // setupUi must come first, because every later step reaches its controls by name or through
    // m_ui.
    m_ui->setupUi(this);

    // The archive path is given as a function, so it is computed only when the card calls it, not
    // at build time.
    setupCard(records::TRecCliente(), [] { return env::ProgramFile(TfrmClienti::ArchiveName()); });
    // Each entry names a button of the design with its icon and two texts, a short caption and a
    // longer description; the check and e-mail buttons beside the fields are listed the same way.
    setupButtons({
        {"cmdNuovo", ":/img/btn_nuovo.svg", "Nuovo",
         "Prepara la schermata per la registrazione di una nuova scheda."},
        {"cmdDuplica", ":/img/btn_duplica.svg", "Duplica",
         "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati "
         "correnti."},
        {"cmdFile", ":/img/btn_allega.svg", "Allega file", "Allega file alla scheda corrente."},
        {"cmdSalva", ":/img/btn_salva.svg", "Salva", "Salva la scheda corrente in archivio."},
        {"cmdTrova", ":/img/btn_trova.svg", "Trova", "Trova una scheda in archivio."},
        {"cmdAnteprima", ":/img/btn_anteprima.svg", "Anteprima di stampa",
         "Visualizza l'anteprima di stampa."},
        {"cmdStampa", ":/img/btn_stampa.svg", "Stampa", "Stampa la scheda corrente."},
        {"cmdPDF", ":/img/btn_pdf.svg", "Esporta in PDF", "Esporta la scheda in formato PDF."},
        {"cmdRicontatta", ":/img/btn_ricontatta.svg", "Clienti da ricontattare",
         "Visualizza l'elenco dei Clienti da ricontattare."},
        {"cmdEsporta", ":/img/btn_esporta.svg", "Esporta in Excel",
         "Esporta le schede in archivio in un file di Microsoft Excel."},
        {"cmdGuida", ":/img/btn_guida.svg", "Guida",
         "Visualizza la pagina della guida sensibile al contesto."},
        {"cmdEsci", ":/img/btn_esci.svg", "Esci", "Esci da questa schermata di lavoro."},
        {"btnCodFisc", ":/img/btn_codfisc.svg", "Controlla il codice fiscale",
         "Controlla il codice fiscale."},
        {"btnPartitaIva", ":/img/btn_piva.svg", "Controlla la partita IVA",
         "Controlla il numero di partita IVA."},
        {"btnCarta", ":/img/btn_carta.svg", "Controlla la carta di credito",
         "Controlla il numero di carta di credito."},
        {"btnIban", ":/img/btn_iban.svg", "Controlla l'IBAN", "Controlla l'IBAN."},
        {"btnEmail", ":/img/btn_email.svg", "Invia una e-mail",
         "Invia una e-mail all'indirizzo indicato."},
    });
    // The check box has no entry in the button list above, so its status hint is set on its own.
    forms::setHint(panInfo(), m_ui->chkRicontatta,
                   QStringLiteral("Annota che il cliente è da ricontattare per questioni in "
                                  "sospeso."));
    const QList<QWidget *> background = {this,
                                         m_ui->panContainer,
                                         m_ui->panAnagrafica,
                                         m_ui->panRecapiti,
                                         m_ui->panDatiFiscali,
                                         m_ui->panPatente,
                                         m_ui->panQuestioni,
                                         m_ui->panComandi,
                                         m_ui->shpInfo,
                                         m_ui->panNavigazione,
                                         m_ui->lblPosizione,
                                         m_ui->icoDecoro};
    for (QWidget *area : background) {
        // Mouse tracking makes Qt deliver moves with no button pressed; without it the filter
        // would see moves only while dragging.
        area->setMouseTracking(true);
        // Each filter is parented to its area, so it is deleted along with that area.
        area->installEventFilter(new MoveClearsHint(m_ui->panInfo, area));
    }

    forms::setPixmapOnShow(m_ui->icoAnagrafica, QStringLiteral(":/img/app01.svg"));
    forms::setPixmapOnShow(m_ui->icoRecapiti, QStringLiteral(":/img/btn_ricontatta.svg"));
    forms::setPixmapOnShow(m_ui->icoDatiFiscali, QStringLiteral(":/img/btn_carta.svg"));
    forms::setPixmapOnShow(m_ui->icoPatente, QStringLiteral(":/img/app02.svg"));
    forms::setPixmapOnShow(m_ui->icoQuestioni, QStringLiteral(":/img/btn_conferma.svg"));
    forms::setPixmapOnShow(m_ui->icoEmail, QStringLiteral(":/img/email.svg"));
    forms::setPixmapOnShow(m_ui->icoDecoro, QStringLiteral(":/img/logo.svg"));

    setupFields();

    connect(m_ui->cmdGuida, &QToolButton::clicked, this, &TfrmClienti::cmdGuidaClick);
    connect(m_ui->btnEmail, &QToolButton::clicked, this, &TfrmClienti::btnEmailClick);
    connect(m_ui->cmdAnteprima, &QToolButton::clicked, this, &TfrmClienti::cmdAnteprimaClick);
    connect(m_ui->cmdStampa, &QToolButton::clicked, this, &TfrmClienti::cmdStampaClick);
    connect(m_ui->cmdPDF, &QToolButton::clicked, this, &TfrmClienti::cmdPDFClick);
    connect(m_ui->cmdTrova, &QToolButton::clicked, this, &TfrmClienti::cmdTrovaClick);
    connect(m_ui->cmdRicontatta, &QToolButton::clicked, this, &TfrmClienti::cmdRicontattaClick);
    connect(m_ui->cmdEsporta, &QToolButton::clicked, this, &TfrmClienti::cmdEsportaClick);
    // The attachment dialog gets the key "clienti" and the labels taken from the design.
    connect(m_ui->cmdFile, &QToolButton::clicked, this, [this] {
        allegati::OpenAttachments(this, QStringLiteral("clienti"), allegati::labelsOf(*m_ui));
    });
    // The tax code check gets the field itself, while the other three checks open prefilled from
    // their field through one template.
    connect(m_ui->btnCodFisc, &QToolButton::clicked, this,
            [this] { checkdialogs::openTaxCodeCheck(this, m_ui->txtCodFisc); });
    connect(m_ui->btnPartitaIva, &QToolButton::clicked, this, [this] {
        checkdialogs::openPrefilledCheck<TfrmPartitaIva>(this, m_ui->txtPartitaIva);
    });
    connect(m_ui->btnCarta, &QToolButton::clicked, this,
            [this] { checkdialogs::openPrefilledCheck<TfrmCarta>(this, m_ui->txtCarta); });
    connect(m_ui->btnIban, &QToolButton::clicked, this,
            [this] { checkdialogs::openPrefilledCheck<TfrmIban>(this, m_ui->txtIban); });
}

TfrmClienti::~TfrmClienti() = default;

void TfrmClienti::setupFields()
{
    // One province list fills both province combos.
    const QStringList provinces = fields::ProvinceItems();
    for (QComboBox *combo : {m_ui->txtProvRes, m_ui->txtProvNasc}) {
        combo->addItems(provinces);
        // Index -1 leaves the combo blank instead of showing the first code.
        combo->setCurrentIndex(-1);
        // Codes are typed or picked as they are: completing from the list would turn a typed
        // "M" into "MB" behind the user's back.
        combo->setCompleter(nullptr);
        // The combo's own edit is made after the design's font is set and would not show it.
        combo->lineEdit()->setFont(combo->font());
    }

    // The highlight style goes on each "eff" frame found beside a field; fields without such a
    // frame skip this step.
    const QString highlight = QStringLiteral(
        "QFrame { background: #FFFF00; border: 2px solid qlineargradient(x1:0, y1:0, x2:0, "
        "y2:1, stop:0 #FFFF00, stop:1 #FFFFFF); }");
    QList<QWidget *> chain;
    // The loop runs over all 31 rows of kFields, in table order.
    for (const FieldRule &rule : kFields) {
        const QString name = QString::fromLatin1(rule.field);
        // Each control is found by the name "txt" plus the field, so the design must keep that
        // naming; the Q_ASSERT checks it in debug builds.
        auto *control = findChild<QWidget *>(QStringLiteral("txt") + name);
        Q_ASSERT(control);
        if (auto *eff = findChild<QWidget *>(QStringLiteral("eff") + name))
            eff->setStyleSheet(highlight);
        // Controls join the chain in table order, so Enter moves from Cognome to Nome and on,
        // ending at CodiceDest.
        chain << control;
        card().bind(name, control);
        // Every field gets its width as a typing limit, including fields with no other rule.
        fields::setTypingLimit(control, rule.width);
        if (rule.families & (Forbidden | ForbiddenButAmp))
            fields::installForbiddenCharFilter(control, rule.families & ForbiddenButAmp);
        if (rule.families & Digits)
            fields::installDigitsOnlyFilter(control);
        if (rule.families & Upper)
            fields::installUpperTyping(control);
        if (rule.families & UpperTrimmed)
            fields::installUpperTrimmedTyping(control);
        if (rule.families & Trimmed)
            fields::installTrimmedTyping(control);
        if (rule.families & Province) {
            // The province rules need the combo itself, so only a control that is a QComboBox may
            // carry this flag.
            auto *combo = qobject_cast<QComboBox *>(control);
            fields::installComboSelectionReset(combo);
            fields::installProvinceExit(combo);
        }
    }
    // Ricontatta is bound after the loop, so the check box is bound to the record but stays out of
    // the Enter chain and gets no typing rules.
    card().bind(QStringLiteral("Ricontatta"), m_ui->chkRicontatta);
    QList<QWidget *> attachments;
    for (const char *field : kAttachments) {
        // Labels such as lblFile01 and lblDesc01 must exist in the design for the binding to find
        // them.
        auto *label = findChild<QLabel *>(QStringLiteral("lbl") + QString::fromLatin1(field));
        Q_ASSERT(label);
        card().bind(QString::fromLatin1(field), label);
        attachments << label;
    }
    card().setAttachmentLabels(attachments);
    card().setFirstField(m_ui->txtCognome);
    // Cognome and Nome are each paired with their own warning about saving without them.
    card().setMandatory({
        {m_ui->txtCognome, QStringLiteral("Attenzione: per salvare la scheda è necessario "
                                          "indicare il cognome del cliente.")},
        {m_ui->txtNome, QStringLiteral("Attenzione: per salvare la scheda è necessario "
                                       "indicare il nome del cliente.")},
    });
    // The chain is installed only after every control has been gathered in table order.
    fields::installEnterChain(chain);
    installHighlights();
}

void TfrmClienti::showEvent(QShowEvent *e)
{
    // The base class handles the event first; only then does a non-spontaneous showing reset the
    // card.
    TCardWindow::showEvent(e);
    // Every showing starts on a new card; restoring a minimized window is no new showing.
    // The province combos keep their selection, as only New forgets it.
    if (!e->spontaneous())
        card().newRecord(false);
}

void TfrmClienti::cmdGuidaClick()
{
    help::OpenHelp(this, HelpTitle(), HelpParagraphs());
}

void TfrmClienti::cmdEsportaClick()
{
    openModal<TfrmExpClienti>(this);
}

void TfrmClienti::cmdTrovaClick()
{
    // The chosen record is loaded into this card through the callback that pickers::loadInto
    // returns.
    pickers::OpenCustomerSearch(this, QStringLiteral("clienti"), pickers::loadInto(this));
}

void TfrmClienti::cmdRicontattaClick()
{
    // The call-back list hands its pick to this card in the same way as the search does.
    pickers::OpenCallBackList(this, pickers::loadInto(this));
}

void TfrmClienti::btnEmailClick()
{
    // The address is read from the e-mail field as typed at the moment of the click.
    TMisc::Open(links::MailTo(m_ui->txtEmail->text()));
}

void TfrmClienti::cmdAnteprimaClick()
{
    // Preview, print and PDF all pass report::CustomerSheet, so each shows the same page.
    printing::previewSheet(this, report::CustomerSheet);
}

void TfrmClienti::cmdStampaClick()
{
    printing::printSheet(this, report::CustomerSheet);
}

void TfrmClienti::cmdPDFClick()
{
    // The sheet is passed as a function, so it is read from the controls only when exportPdf calls
    // it; the warning about an open file or missing write rights goes along with it.
    const QString path = env::ProgramFile(PdfName());
    // A PDF that could not be written is never reported as done: the old file stays whole.
    if (!printing::exportPdf(
            this, [this] { return printing::sheetOf(this, report::CustomerSheet); }, path,
            QStringLiteral("Attenzione: il sistema non permette di esportare la "
                           "scheda in formato PDF.\n\r\n\rAccertarsi che il "
                           "file Cliente.pdf non sia già aperto e di possedere i "
                           "privilegi di scrittura nella cartella di "
                           "installazione del programma.")))
        return;
    // The file is opened only when the user answers yes to the success question.
    if (msg::Question(QStringLiteral("L'esportazione della scheda in PDF è terminata con "
                                     "successo.\r\n\r\nSi vuole aprire il file?")))
        TMisc::Open(QUrl::fromLocalFile(path));
}

// The paragraphs of help text that cmdGuidaClick shows under HelpTitle through help::OpenHelp.
QStringList TfrmClienti::HelpParagraphs()
{
    return {
        QStringLiteral(
            "L'app Anagrafica Clienti è utile per velocizzare la compilazione dei vari "
            "documenti messi a disposizione dal software grazie alla possibilità di importare "
            "i dati, ma può essere usata anche come una completa rubrica elettronica dotata di "
            "funzioni avanzate quali l'invio di e-mail al cliente, il controllo della validità "
            "del codice fiscale, della partita IVA, del numero di carta di credito e del codice "
            "IBAN. Questa applicazione può anche essere sfruttata per annotare i dati "
            "anagrafici dei dipendenti della propria ditta di motonoleggio."),
        QStringLiteral(
            "Nell'archivio anagrafico è possibile annotare cognome, nome, data e luogo di "
            "nascita del cliente, la denominazione della ditta, l'indirizzo di residenza,"
            " il Codice Univoco attribuito dal Sistema di Interscambio dell'Agenzia delle "
            "Entrate ai fini della fatturazione elettronica, i recapiti telefonici di casa, "
            "ufficio e cellulare, l'indirizzo"
            " e-mail e quello della PEC, il telefono preferenziale dove il cliente desidera "
            "essere contattato, il codice fiscale, il numero di partita IVA, il numero di carta "
            "di credito con relativa data di"
            " scadenza e l'IBAN bancario."),
        QStringLiteral(
            "La scheda del cliente consente, inoltre, di registrare le informazioni relative "
            "alla patente di guida e agli accessori più frequentemente richiesti"
            " all'atto del noleggio di una moto o scooter. Il campo \"Note\" può essere "
            "sfruttato per memorizzare ulteriori informazioni di qualsiasi genere relative al "
            "cliente."),
        QStringLiteral(
            "Per inserire una scheda in archivio, bisogna fare clic sul pulsante Nuovo, "
            "compilare i campi di testo che interessano e premere il pulsante Salva."
            " Per modificare una scheda esistente, bisogna visualizzarla nella schermata di "
            "lavoro usando le frecce di scorrimento dei record o la funzione di ricerca, "
            "apportare le modifiche desiderate e"
            " premere Salva."),
        QStringLiteral(
            "Se esistono importanti questioni in sospeso con il cliente, è possibile prenderne "
            "nota nel relativo campo di testo. Mettendo il segno di spunta sulla"
            " casella Da ricontattare, si inserisce la scheda in un elenco contenente tutti i "
            "clienti con questioni in sospeso che vogliono essere richiamati, ad esempio, nel "
            "momento in cui il problema è stato"
            " risolto o quando ci sono novità. Per visualizzare tale elenco, basta fare clic "
            "sul pulsante Da ricontattare."),
        QStringLiteral(
            "Il pulsante Duplica è utile se si ha bisogno di registrare due o più schede "
            "anagrafiche con dati molto simili perché, ad esempio, riferite a familiari di un"
            " cliente già in archivio. Per duplicare la scheda di un cliente, basta "
            "visualizzare quella già registrata in archivio, fare clic sul pulsante Duplica, "
            "inserire i nuovi dati e premere Salva."),
        QStringLiteral(
            "Per trovare le schede dei clienti in archivio è possibile utilizzare uno o più "
            "filtri di ricerca contemporaneamente. Ad esempio, si può ottenere l'elenco"
            " di tutti i clienti che richiedono un particolare accessorio quando noleggiano una "
            "moto o uno scooter, oppure di quelli che risiedono nello stesso Comune o che hanno "
            "determinate questioni in sospeso"
            " con la ditta di motonoleggio."),
        QStringLiteral(
            "La funzione Allega file consente di abbinare alla scheda di ciascun cliente fino a "
            "tre file di qualsiasi genere che potrebbero contenere, ad esempio, la copia"
            " digitale della patente o del documento di riconoscimento. Il contenuto di ogni "
            "allegato può essere descritto nell'apposito campo di testo e il file può essere "
            "aperto in qualsiasi momento premendo"
            " il pulsante Apri."),
        QStringLiteral(
            "Appositi pulsanti consentono di controllare la validità del codice fiscale del "
            "cliente, del numero di carta di credito, dell'IBAN bancario e del numero di "
            "partita"
            " IVA. Se il numero di partita IVA è esatto, il software indicherà quale Ufficio "
            "provinciale lo ha rilasciato. Il campo \"E-mail\" è affiancato da un pulsante che "
            "permette di lanciare l'applicazione presente"
            " sul proprio computer per la gestione della posta elettronica compilando in "
            "automatico la casella dell'indirizzo del destinatario."),
        QStringLiteral(
            "La scheda di ogni singolo cliente può essere stampata su carta o salvata in un "
            "file PDF, mentre l'intero archivio può essere esportato in un file di Excel."),
    };
}
