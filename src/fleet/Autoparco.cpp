/*
 * Runs the fleet card window, which shows one vehicle record at a time in its bound edits, with a
 * photo held in memory beside the record. build fills the UI, labels the buttons, binds the fields
 * and connects the slots. Moving through records or picking one from a search reloads the photo
 * for the record number shown in lblPosizione. m_photo holds the picture shown, and m_photoChanged
 * says whether the vehicle's file still has to be written. cmdSalvaClick hands SaveVehiclePhoto to
 * the card's save as a callback, while the other buttons open the preview, print, export, help,
 * attachment and cost windows.
 */
#include "fleet/Autoparco.h"
#include "ui_Autoparco.h"

#include "common/AllegaCartella.h"
#include "common/Calendario.h"
#include "common/Dialogs.h"
#include "common/FocusLook.h"
#include "common/Guida.h"
#include "common/KeyFilters.h"
#include "common/Pickers.h"
#include "common/TypingLimit.h"
#include "common/TypingRules.h"
#include "common/services/FileDialogs.h"
#include "common/services/Messages.h"
#include "core/env/Environment.h"
#include "core/env/FileSystem.h"
#include "core/env/Log.h"
#include "core/text/Text.h"
#include "fleet/AllegaExcel.h"
#include "fleet/AnteprimaAutomezzo.h"
#include "fleet/ExpAutoparco.h"
#include "fleet/StampaAutomezzo.h"
#include "fleet/TrovaAutomezzi.h"
#include "fleet/Zoom.h"

#include <QFileInfo>
#include <QIcon>
#include <QShowEvent>

#include <exception>

namespace {

// Shown when the chosen file cannot be read as a picture, or when reading it throws.
const QString kCannotLoad =
    QStringLiteral("Attenzione: impossibile caricare l'immagine selezionata.");
// Shown when writing a copy of the photo to a path the user picked throws.
const QString kCannotSaveCopy =
    QStringLiteral("Attenzione: impossibile salvare la foto nel file indicato.");
// Shown only when the record save returned Done but SaveVehiclePhoto reported false.
const QString kPhotoNotSaved = QStringLiteral(
    "Attenzione: la scheda è stata salvata in archivio, ma non è stato possibile salvare la foto "
    "del veicolo.\n\r\n\rAccertarsi di possedere i privilegi di scrittura nella cartella di "
    "installazione del programma.");

const QString kOpenTitle =
    QStringLiteral("Selezionare un file di immagine in formato Jpeg o Bitmap.");
// The open dialog offers JPEG and Bitmap, the two formats the help text promises for Carica foto.
const QString kOpenFilter = QStringLiteral("Immagine JPEG (*.jpg *.jpeg);;Immagine Bitmap (*.bmp)");
const QString kSaveTitle =
    QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg.");
// The save dialog offers only JPEG. A name typed without an extension gets .jpg from
// WithDefaultExtension in btnSalvaFotoClick.
const QString kSaveFilter = QStringLiteral("File Jpeg (*.jpg)");

// setupCard receives this function itself, not a path computed once, so the archive name comes
// from TfrmAutoparco::ArchiveName whenever it is called.
QString archivePath()
{
    return env::ProgramFile(TfrmAutoparco::ArchiveName());
}

} // namespace

// The UI object is created here but filled only in build. ui() calls ensureBuilt before handing it
// out, so outside callers never see an empty form.
TfrmAutoparco::TfrmAutoparco(QWidget *parent) : TCardWindow(parent), m_ui(new Ui::TfrmAutoparco) {}

void TfrmAutoparco::build()
{
    // setupUi must come first, because every later step reaches its widgets through m_ui.
    m_ui->setupUi(this);
    // Ties the card to the vehicle record layout and the archive-path function. setupFields,
    // called below, binds edits through card(), so it depends on this step.
    setupCard(records::TRecVeicolo(), archivePath);
    // Each entry gives an object name, an icon resource, a caption and a hint. The four entries
    // with an empty icon are the worded buttons, whose icons the loop below sets.
    setupButtons({
        {"cmdNuovo", ":/img/btn_nuovo.svg", "Nuovo",
         "Prepara la schermata per l'inserimento di una nuova scheda."},
        {"cmdDuplica", ":/img/btn_duplica.svg", "Duplica",
         "Prepara la schermata per l'inserimento di una nuova scheda duplicando i dati correnti."},
        {"cmdSalva", ":/img/btn_salva.svg", "Salva", "Salva la scheda in archivio."},
        {"cmdTrova", ":/img/btn_trova.svg", "Trova", "Trova una scheda in archivio."},
        {"cmdFile", ":/img/btn_allega.svg", "Allega file", "Allega file alla scheda."},
        {"cmdAnteprima", "", "Anteprima di stampa",
         "Visualizza l'anteprima di stampa della scheda."},
        {"cmdStampa", "", "Stampa", "Stampa la scheda."},
        {"cmdEsporta", ":/img/btn_esporta.svg", "Esporta in Excel", "Esporta archivio in Excel."},
        {"cmdGuida", ":/img/btn_guida.svg", "Guida", "Visualizza la guida in linea."},
        {"cmdEsci", ":/img/btn_esci.svg", "Esci", "Esci da questa schermata."},
        {"btnCaricaFoto", "", "Carica foto", "Carica una foto."},
        {"btnSalvaFoto", ":/img/btn_foto_salva.svg", "Salva la foto su disco",
         "Salva la foto su disco."},
        {"btnCancFoto", ":/img/btn_foto_cancella.svg", "Cancella la foto", "Cancella la foto."},
        {"btnZoomFoto", ":/img/btn_zoom.svg", "Visualizza la foto a tutto schermo",
         "Visualizza la foto nelle sue dimensioni reali."},
        {"btnCosti", "", "Gestione costi", "Gestisci i costi sostenuti per il veicolo."},
    });
    // The buttons that carry words next to their picture keep a small icon beside the text.
    const std::pair<QToolButton *, const char *> worded[] = {
        {m_ui->cmdAnteprima, ":/img/btn_anteprima.svg"},
        {m_ui->cmdStampa, ":/img/btn_stampa.svg"},
        {m_ui->btnCaricaFoto, ":/img/btn_foto_carica.svg"},
        {m_ui->btnCosti, ":/img/btn_costi.svg"}};
    for (const auto &[button, icon] : worded) {
        button->setIcon(QIcon(QString::fromLatin1(icon)));
        button->setIconSize(QSize(32, 32));
    }
    clearHintOver({this, m_ui->panContainer, m_ui->shpToolbar, m_ui->shpScheda, m_ui->icoScheda,
                   m_ui->panFoto, m_ui->imgFoto, m_ui->panDettagli, m_ui->panNote,
                   m_ui->lblPosizione, m_ui->shpInfo});
    // Runs after setupCard and after the buttons are set up, since it binds every edit and label
    // through card().
    setupFields();

    // imgBianco stays hidden, yet it still holds the placeholder picture as a pixmap.
    m_ui->imgBianco->hide();
    m_ui->imgBianco->setPixmap(QPixmap::fromImage(foto::Placeholder().image));
    m_ui->btnFocus->setAccessibleName(QString());
    // The attachment labels start hidden, even though setupFields has just bound them to record
    // fields.
    for (QLabel *l : {m_ui->lblFile01, m_ui->lblFile02, m_ui->lblFile03, m_ui->lblDesc01,
                      m_ui->lblDesc02, m_ui->lblDesc03})
        l->hide();
    m_ui->lblPosizione->clear();
    // A fresh card shows the placeholder marked as changed. The first save of a new record
    // therefore writes it as that vehicle's photo file.
    showPhoto(foto::Placeholder(), true);

    // Only the buttons that are not overrides are connected here. First, previous, next, last,
    // new, duplicate and save are TCardWindow slot overrides and are not connected in this method.
    connect(m_ui->cmdTrova, &QToolButton::clicked, this, &TfrmAutoparco::cmdTrovaClick);
    connect(m_ui->cmdFile, &QToolButton::clicked, this, &TfrmAutoparco::cmdFileClick);
    connect(m_ui->cmdAnteprima, &QToolButton::clicked, this, &TfrmAutoparco::cmdAnteprimaClick);
    connect(m_ui->cmdStampa, &QToolButton::clicked, this, &TfrmAutoparco::cmdStampaClick);
    connect(m_ui->cmdEsporta, &QToolButton::clicked, this, &TfrmAutoparco::cmdEsportaClick);
    connect(m_ui->cmdGuida, &QToolButton::clicked, this, &TfrmAutoparco::cmdGuidaClick);
    connect(m_ui->btnCaricaFoto, &QToolButton::clicked, this, &TfrmAutoparco::btnCaricaFotoClick);
    connect(m_ui->btnSalvaFoto, &QToolButton::clicked, this, &TfrmAutoparco::btnSalvaFotoClick);
    connect(m_ui->btnCancFoto, &QToolButton::clicked, this, &TfrmAutoparco::btnCancFotoClick);
    connect(m_ui->btnZoomFoto, &QToolButton::clicked, this, &TfrmAutoparco::btnZoomFotoClick);
    connect(m_ui->btnCosti, &QToolButton::clicked, this, &TfrmAutoparco::btnCostiClick);
}

// Defaulted here, where Ui::TfrmAutoparco is a complete type, so the unique_ptr member can delete
// it.
TfrmAutoparco::~TfrmAutoparco() = default;

void TfrmAutoparco::setupFields()
{
    // One row for each bound edit. The name must match a field of TRecVeicolo, because that
    // field's width caps what can be typed.
    struct Field {
        const char *name;
        QLineEdit *edit;
        bool white;          // lies on a light-blue panel
        const char *keyword; // date edits: the picker's keyword
    };
    auto *u = m_ui.get();
    // The row order is also the order of the chain given to installEnterChain, so adding an edit
    // means placing it where it should fall in that sequence.
    const Field edits[] = {
        {"Tipo", u->txtTipo, false, nullptr},
        {"Destinazione", u->txtDestinazione, false, nullptr},
        {"Marca", u->txtMarca, false, nullptr},
        {"Modello", u->txtModello, false, nullptr},
        {"Targa", u->txtTarga, false, nullptr},
        {"Anno", u->txtAnno, false, nullptr},
        {"Colore", u->txtColore, false, nullptr},
        {"Telaio", u->txtTelaio, false, nullptr},
        {"Pneumatici", u->txtPneumatici, false, nullptr},
        {"Stato", u->txtStato, false, nullptr},
        {"Chilometri", u->txtChilometri, false, nullptr},
        {"Lettura", u->txtLettura, false, "autoparco_lettura"},
        {"Alimentazione", u->txtAlimentazione, false, nullptr},
        {"Cilindrata", u->txtCilindrata, false, nullptr},
        {"KW", u->txtKW, false, nullptr},
        {"Ambiente", u->txtAmbiente, false, nullptr},
        {"Posti", u->txtPosti, false, nullptr},
        {"Portata", u->txtPortata, false, nullptr},
        {"Compagnia", u->txtCompagnia, false, nullptr},
        {"TelAssicuratore", u->txtTelAssicuratore, false, nullptr},
        {"Polizza", u->txtPolizza, false, nullptr},
        {"Incidenti", u->txtIncidenti, false, nullptr},
        {"Proprietario", u->txtProprietario, false, nullptr},
        {"Autista", u->txtAutista, true, nullptr},
        {"TelAutista", u->txtTelAutista, true, nullptr},
        {"Meccanico", u->txtMeccanico, true, nullptr},
        {"TelMeccanico", u->txtTelMeccanico, true, nullptr},
        {"ScadRevisione", u->txtScadRevisione, true, "autoparco_scadrevisione"},
        {"ScadTagliando", u->txtScadTagliando, true, "autoparco_scadtagliando"},
        {"ScadAssicurazione", u->txtScadAssicurazione, true, "autoparco_scadassicurazione"},
        {"ScadBollo", u->txtScadBollo, true, "autoparco_scadbollo"},
        {"Note", u->txtNote, true, nullptr},
    };
    QList<QWidget *> chain;
    for (const Field &f : edits) {
        const QString name = QLatin1String(f.name);
        // Binds the edit to the record field with the same name.
        card().bind(name, f.edit);
        // A fresh TRecVeicolo is built for each row only to read that field's width. A name
        // missing from the layout would reach field() unchecked.
        fields::setTypingLimit(f.edit, records::TRecVeicolo().field(name).width);
        fields::installStyledBackground(f.edit, f.white);
        // Only five rows carry a keyword and get a date picker: Lettura and the four Scad
        // deadlines.
        if (f.keyword)
            calendario::installDatePicker(f.edit, this, QLatin1String(f.keyword));
        chain << f.edit;
    }
    const std::pair<const char *, QLabel *> attachments[] = {
        {"File01", u->lblFile01}, {"File02", u->lblFile02}, {"File03", u->lblFile03},
        {"Desc01", u->lblDesc01}, {"Desc02", u->lblDesc02}, {"Desc03", u->lblDesc03}};
    // The attachment file names and descriptions are bound to labels, not edits, so they cannot be
    // typed on this card.
    for (const auto &[name, label] : attachments)
        card().bind(QLatin1String(name), label);
    card().setAttachmentLabels(
        {u->lblFile01, u->lblFile02, u->lblFile03, u->lblDesc01, u->lblDesc02, u->lblDesc03});
    // All 32 edits take part in the chain, in table order; the attachment labels do not.
    fields::installEnterChain(chain);
    // Targa alone gets both the forbidden-character filter and upper-case, trimmed typing.
    fields::installForbiddenCharFilter(u->txtTarga);
    fields::installUpperTrimmedTyping(u->txtTarga);

    // Four fields are required for a save, each with its own warning. btnCostiClick checks three
    // of them again before opening costs.
    card().setMandatory({
        {u->txtTipo, QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il "
                                    "tipo di veicolo.")},
        {u->txtMarca, QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la "
                                     "marca del veicolo.")},
        {u->txtModello, QStringLiteral("Attenzione: per salvare la scheda è necessario indicare "
                                       "il modello del veicolo.")},
        {u->txtTarga, QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la "
                                     "targa del veicolo.")},
    });
    card().setFirstField(u->txtTipo);
    // The copy becomes a vehicle only when it is saved: duplicating leaves the archive alone.
    card().setDuplicateOpensFile(false);
}

// Static so the help text can be built without a window. cmdGuidaClick passes it together with
// HelpTitle.
QStringList TfrmAutoparco::HelpParagraphs()
{
    return {
        QStringLiteral(
            "L'app Parco Motocicli permette di creare una dettagliata scheda descrittiva "
            "di ogni mezzo della flotta di motociclette e scooter di cui la propria "
            "ditta di noleggio dispone. Ogni scheda è corredata di una foto e permette "
            "di registrare il tipo di veicolo, la destinazione e l'uso, la marca e il "
            "modello, il numero di targa e di telaio, l'anno di immatricolazione, il "
            "colore, il tipo di pneumatici montati, lo stato del veicolo, il tipo di "
            "alimentazione, i kW, la cilindrata, i chilometri percorsi e la data in cui "
            "è stata effettuata la lettura, il numero di posti, la portata massima e la "
            "Classe Euro di compatibilità ambientale."),
        QStringLiteral(
            "E' inoltre possibile annotare gli incidenti subiti, il nome della compagnia "
            "di assicurazione, il telefono dell'assicuratore e l'importo dell'ultima "
            "polizza pagata. Ad ogni mezzo si può associare il relativo proprietario, la "
            "persona responsabile del mezzo all'interno della ditta di noleggio e il "
            "meccanico di fiducia con relativi recapiti telefonici. Ogni ulteriore "
            "informazione riferita al veicolo può essere inserita nel campo delle note."),
        QStringLiteral("Per registrare una nuova scheda, è sufficiente fare clic sul pulsante "
                       "Nuovo, compilare i campi di testo e premere Salva. Si tenga presente che i "
                       "campi riguardanti il tipo di veicolo, la marca, il modello e il numero di "
                       "targa sono a compilazione obbligatoria."),
        QStringLiteral("Per aggiornare una scheda esistente, bisogna richiamarla nella finestra di "
                       "lavoro, apportare le modifiche desiderate e premere Salva. Una scheda già "
                       "registrata può essere richiamata utilizzando la funzione di ricerca o le "
                       "frecce di scorrimento, le quali consentono di visualizzare il record "
                       "precedente o quello successivo, oppure di posizionarsi in testa o in coda "
                       "all'archivio."),
        QStringLiteral(
            "Il pulsante Carica foto permette di inserire l'immagine del veicolo in "
            "formato Jpeg o Bitmap nella scheda tecnica descrittiva. Tale immagine viene "
            "ridotta in scala automaticamente per adeguarsi alle dimensioni del riquadro "
            "di anteprima. E' comunque possibile visualizzare la foto a tutto schermo "
            "facendo clic sull'icona dello zoom. L'immagine del mezzo visibile nella "
            "scheda può essere salvata su disco o cancellata in qualsiasi momento "
            "utilizzando gli appositi pulsanti."),
        QStringLiteral("Il pulsante Slide Show Veicoli presente nella schermata di avvio del "
                       "programma mostra in sequenza ad intervalli di sei secondi e a schermo "
                       "intero tutte le foto dei veicoli presenti nel parco motocicli. Una volta "
                       "visualizzata l'ultima foto in archivio, la presentazione riprende dal "
                       "principio. Per uscire dalla modalità Slide Show è sufficiente fare clic su "
                       "un punto qualsiasi della schermata."),
        QStringLiteral(
            "Il pulsante Duplica è utile se si deve registrare la scheda di un nuovo "
            "veicolo che ha molti elementi in comune con quella di una moto o scooter "
            "già in archivio. A tal fine, è sufficiente richiamare la vecchia scheda, "
            "premere Duplica, apportare le dovute modifiche nei campi di testo e premere "
            "Salva."),
        QStringLiteral(
            "Il programma consente di allegare a ciascuna scheda file esterni di "
            "qualsiasi genere che potrebbero contenere, ad esempio, le copie acquisite "
            "allo scanner dei documenti del motociclo, come la ricevuta di pagamento del "
            "bollo o il contratto di assicurazione."),
        QStringLiteral(
            "Il pulsante Trova consente di effettuare ricerche avanzate in archivio "
            "funzionanti anche con chiave parziale, ossia indicando una o più parole "
            "consecutive contenute nei campi di testo. Per ogni ricerca è possibile "
            "utilizzare uno o più filtri contemporaneamente. Ciò consente, ad esempio, "
            "di ottenere l'elenco di tutti i motocicli intestati a un certo proprietario "
            "o assegnati allo stesso responsabile, oppure di quelli di una certa marca o "
            "modello. I risultati di ciascuna ricerca possono essere stampati."),
        QStringLiteral(
            "L'utente addetto all'aggiornamento delle schede dei veicoli dovrebbe "
            "aggiornare regolarmente la data di scadenza della revisione, del tagliando, "
            "dell'assicurazione e del bollo. Così facendo, sarà possibile tenere sotto "
            "controllo i pagamenti da effettuare sfruttando l'app per il monitoraggio "
            "delle scadenze imminenti."),
        QStringLiteral(
            "Il pulsante Gestione costi è studiato per annotare le spese sostenute per "
            "il motociclo, ad esempio per le manutenzioni ordinarie e straordinarie, e "
            "sapere quanto ci è costato il mezzo complessivamente. Per usufruire di tale "
            "funzione, bisogna innanzitutto memorizzare la scheda descrittiva del "
            "veicolo o richiamarla dall'archivio se è già stata salvata, quindi fare "
            "clic sul pulsante Gestione costi e premere il pulsante Aggiungi costo per "
            "registrare una nuova spesa. Per modificare i dati di una spesa già "
            "registrata, bisogna premere il pulsante Modifica costo dopo aver "
            "selezionato la voce di interesse dall'elenco."),
        QStringLiteral("Un costo va registrato indicando la data e la causale del pagamento, il "
                       "nome del pagatore e del beneficiario e l'importo pagato. Il totale "
                       "complessivo dei costi sostenuti per la moto o scooter viene calcolato "
                       "automaticamente e visualizzato in calce all'elenco che compare quando si "
                       "apre la finestra per la gestione dei costi. Il pulsante Stampa riepilogo "
                       "consente di stampare il riepilogo delle spese relative al veicolo "
                       "selezionato."),
        QStringLiteral("La scheda tecnica descrittiva completa di foto di ciascuna motocicletta o "
                       "scooter può essere visualizzata in anteprima o stampata su carta, mentre "
                       "l'intero archivio del parco motocicli può essere esportato in un file di "
                       "Excel."),
    };
}

// Each show the program triggers itself starts on an empty new record with the placeholder, so
// reopening the card never shows the vehicle left on it last time.
void TfrmAutoparco::showEvent(QShowEvent *e)
{
    TCardWindow::showEvent(e);
    // Restoring a minimized card is not opening it again.
    if (!e->spontaneous())
        ClearVehicleForm();
}

// Every assignment of m_photo goes through here, which keeps the picture, its changed flag and
// imgFoto in step.
void TfrmAutoparco::showPhoto(const foto::Picture &picture, bool changed)
{
    m_photo = picture;
    m_photoChanged = changed;
    // imgFoto receives only a scaled copy. m_photo keeps the full-size picture that the save, the
    // copy and the zoom use.
    foto::ShowFitted(m_ui->imgFoto, m_photo.image);
}

void TfrmAutoparco::ClearVehicleForm()
{
    // The placeholder that follows is marked changed, so a save after this writes it under the new
    // record's number.
    card().newRecord();
    showPhoto(foto::Placeholder(), true);
}

void TfrmAutoparco::LoadVehiclePhoto()
{
    // The result is marked unchanged because it came from the file. A missing or unreadable file
    // yields the placeholder, also unchanged, and SaveVehiclePhoto then writes it only if no file
    // exists at that path.
    showPhoto(foto::LoadPhoto(m_ui->lblPosizione->text()), false);
}

bool TfrmAutoparco::SaveVehiclePhoto()
{
    // lblPosizione holds the record number. When it is empty, no file can be named, so nothing is
    // written and the call still reports success, letting the save's callback raise no warning.
    const QString number = text::Trim(m_ui->lblPosizione->text());
    if (number.isEmpty())
        return true;
    try {
        // For example, a shown number of " 12 " is trimmed to 12 and names
        // Autoparco/Scheda_Veicolo_12.jpg in the program folder.
        const QString path = foto::PhotoPath(number);
        // A photo the file already holds is not written again: writing would only re-encode
        // it, and a failure could cost the good file.
        if (!m_photoChanged && QFileInfo(path).isFile())
            return true;
        // The folder is checked on every write, because LoadPhoto remembers only one successful
        // creation and the folder may have gone since.
        if (!foto::EnsureFolder())
            throw FileError(QStringLiteral("cannot create the photo folder"));
        foto::WritePicture(path, m_photo);
        // Cleared only after a write that did not throw. A failed write leaves the flag set, so
        // the next save tries again.
        m_photoChanged = false;
        return true;
    } catch (const std::exception &e) {
        logging::logFailure(QStringLiteral("frmAutoparco: saving the vehicle photo"), e);
        return false;
    }
}

void TfrmAutoparco::cmdPrimoClick()
{
    // The photo is reloaded only when the move happened. Any other outcome leaves the photo shown,
    // which still matches the record that stayed.
    if (card().first() == CardController::Outcome::Done)
        LoadVehiclePhoto();
}

void TfrmAutoparco::cmdIndietroClick()
{
    if (card().previous() == CardController::Outcome::Done)
        LoadVehiclePhoto();
}

void TfrmAutoparco::cmdAvantiClick()
{
    if (card().next() == CardController::Outcome::Done)
        LoadVehiclePhoto();
}

void TfrmAutoparco::cmdUltimoClick()
{
    if (card().last() == CardController::Outcome::Done)
        LoadVehiclePhoto();
}

void TfrmAutoparco::cmdNuovoClick()
{
    // Takes the same path as opening the card: an empty record and the placeholder, marked
    // changed.
    ClearVehicleForm();
}

void TfrmAutoparco::cmdDuplicaClick()
{
    // The copy starts with the placeholder: the photo file belongs to the vehicle copied.
    if (!text::Trim(m_ui->lblPosizione->text()).isEmpty())
        showPhoto(foto::Placeholder(), true);
    card().duplicate();
}

void TfrmAutoparco::cmdSalvaClick()
{
    // Leaving the edit that has the focus runs its exit behaviour before anything is read.
    m_ui->btnFocus->setFocus(Qt::OtherFocusReason);
    // The photo is on disk before the desk is told the card is saved. The record is saved
    // whatever becomes of the photo; a photo that could not be written is said so, after the
    // save's own message, instead of passing for saved.
    bool photoSaved = true;
    // The lambda stores SaveVehiclePhoto's result in the local flag, which is read only after save
    // returns.
    if (card().save([this, &photoSaved] { photoSaved = SaveVehiclePhoto(); }) !=
        CardController::Outcome::Done)
        return;
    // Reached only when the save returned Done. A failed photo write is reported after the save's
    // own message.
    if (!photoSaved)
        msg::Warning(kPhotoNotSaved);
}

void TfrmAutoparco::cmdTrovaClick()
{
    // The lambda reloads the photo once the search has loaded a record, so the photo follows the
    // new record number.
    pickers::OpenVehicleSearch(this, QStringLiteral("autoparco"),
                               pickers::loadInto(this, [this] { LoadVehiclePhoto(); }));
}

void TfrmAutoparco::cmdFileClick()
{
    // Uses the same "autoparco" key as the search, and hands over the card's attachment labels
    // through labelsOf.
    allegati::OpenAttachments(this, QStringLiteral("autoparco"), allegati::labelsOf(*m_ui));
}

void TfrmAutoparco::cmdEsportaClick()
{
    openModal<TfrmExpAutoparco>(this);
}

void TfrmAutoparco::cmdAnteprimaClick()
{
    openModal<TfrmAnteprimaAutomezzo>(this);
}

void TfrmAutoparco::cmdStampaClick()
{
    openModal<TfrmStampaAutomezzo>(this);
}

void TfrmAutoparco::cmdGuidaClick()
{
    help::OpenHelp(this, HelpTitle(), HelpParagraphs());
}

void TfrmAutoparco::btnCaricaFotoClick()
{
    try {
        // An empty path means the dialog was cancelled, and nothing on the card changes.
        const QString path = filedialogs::service().openFile(this, kOpenTitle, kOpenFilter);
        if (path.isEmpty())
            return;
        // An empty result means the file could not be read as a picture.
        const auto picture = foto::ReadPicture(path);
        if (!picture) {
            // The card keeps the picture it showed: a bad file must not wipe a good photo.
            msg::Warning(kCannotLoad);
            return;
        }
        // A loaded file marks the photo as changed, so the next save writes it under the vehicle's
        // number.
        showPhoto(*picture, true);
    } catch (const std::exception &e) {
        logging::logFailure(QStringLiteral("frmAutoparco: loading a photo"), e);
        msg::Warning(kCannotLoad);
    }
}

void TfrmAutoparco::btnSalvaFotoClick()
{
    try {
        // Suggests Foto.jpg as the name. Cancelling returns an empty string and ends the method.
        const QString chosen = filedialogs::service().saveFile(this, kSaveTitle, kSaveFilter,
                                                               QStringLiteral("Foto.jpg"));
        if (chosen.isEmpty())
            return;
        // Writes the full-size m_photo and leaves m_photoChanged as it is. A copy saved elsewhere
        // is not the vehicle's photo file.
        foto::WritePicture(foto::WithDefaultExtension(chosen), m_photo);
    } catch (const std::exception &e) {
        logging::logFailure(QStringLiteral("frmAutoparco: saving a copy of the photo"), e);
        msg::Warning(kCannotSaveCopy);
    }
}

void TfrmAutoparco::btnCancFotoClick()
{
    // The photo file changes only with the next save.
    showPhoto(foto::Placeholder(), true);
}

void TfrmAutoparco::btnZoomFotoClick()
{
    // The zoom window receives the full-size picture, not the fitted one shown in imgFoto.
    const QImage image = m_photo.image;
    openModal<TfrmZoom>(this, [&image](TfrmZoom &z) { z.setPhoto(image); });
}

void TfrmAutoparco::btnCostiClick()
{
    // No record number means the card was never saved, and the record number is what names the
    // vehicle's cost file.
    if (text::Trim(m_ui->lblPosizione->text()).isEmpty()) {
        msg::Warning(QStringLiteral("Attenzione: la gestione dei costi può avvenire soltanto dopo "
                                    "che la scheda del veicolo è stata salvata in archivio."));
        return;
    }
    // Only the brand, model and plate are checked here. Tipo, required for saving, is not.
    const std::pair<QLineEdit *, QString> required[] = {
        {m_ui->txtMarca, QStringLiteral("Attenzione: per accedere alla gestione dei costi è "
                                        "necessario indicare la marca del veicolo.")},
        {m_ui->txtModello, QStringLiteral("Attenzione: per accedere alla gestione dei costi è "
                                          "necessario indicare il modello del veicolo.")},
        {m_ui->txtTarga, QStringLiteral("Attenzione: per accedere alla gestione dei costi è "
                                        "necessario indicare la targa del veicolo.")}};
    // The first empty field stops the check: its warning is shown, focus moves to it and no window
    // opens.
    for (const auto &[edit, warning] : required) {
        if (text::Trim(edit->text()).isEmpty()) {
            msg::Warning(warning);
            edit->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    openModal<TfrmAllegaExcel>(this);
}
