/*
 * Supplies the Italian help texts for the launcher: a fixed title, and an ordered list of
 * paragraphs that a caller can join into one text with JoinParagraphs. The paragraphs are plain
 * string literals, except for a run in the middle that is taken entry by entry from
 * PlannerParagraphs, so the planner's help and the launcher's tour never drift apart. That
 * function must therefore return at least seven entries. Nothing here keeps state: each call
 * builds its list or string afresh.
 */
#include "core/help/HelpTexts.h"

namespace help {

// Puts the paragraphs into a single text with one empty line between each pair, using Windows line
// endings (CR LF twice). The separator goes only between entries, never after the last: {"A", "B"}
// gives "A\r\n\r\nB", a one-entry list gives that entry unchanged, and an empty list gives an
// empty string.
QString JoinParagraphs(const QStringList &paragraphs)
{
    // CR LF rather than a bare LF, so the blank line between paragraphs shows in a control or file
    // that expects Windows line breaks. Changing the separator changes every joined help text at
    // once.
    return paragraphs.join(QStringLiteral("\r\n\r\n"));
}

// The launcher help window's title, in the same language as its paragraphs.
QString LauncherTitle()
{
    // QStringLiteral builds the string's data at compile time, so each call returns it without
    // converting or copying characters.
    return QStringLiteral("Uno sguardo a Velarion");
}

// The launcher's help is a tour of the whole product, one topic per paragraph, in the order
// the applications appear on the launcher. Guida.pdf is written from these same texts.
QStringList LauncherParagraphs()
{
    // Entries run in launcher order, one topic per paragraph, with each application's section
    // opened by a short comment. The planner's block indexes PlannerParagraphs() directly from 0
    // to 6, calling it once per entry and keeping one element each time. A planner list shorter
    // than seven indexes out of range, and a paragraph added after the seventh does not appear
    // here until another index line is added. Since paragraphs are taken one by one,
    // JoinParagraphs separates each of them the same way, planner ones included. The order of
    // entries is the order readers see, so a new topic belongs at its application's place in the
    // list, not at the end.
    return {
        // What the product is for
        QStringLiteral("Velarion è un software rivolto alle aziende operanti nel settore del "
                       "noleggio di moto e scooter senza conducente. Grazie all'importazione dei "
                       "dati già registrati, consente di compilare un contratto di noleggio in "
                       "pochi secondi, senza dover riscrivere ogni volta le stesse informazioni. "
                       "Il programma è composto da diverse app che interagiscono tra loro, "
                       "ciascuna dedicata a un aspetto dell'attività quotidiana della ditta di "
                       "noleggio."),

        // Anagrafica Clienti
        QStringLiteral("L'app Anagrafica Clienti è utile per velocizzare la compilazione dei "
                       "documenti messi a disposizione dal software, poiché i dati dei clienti "
                       "possono essere importati con pochi clic. Può essere usata anche come una "
                       "completa rubrica elettronica, dalla quale inviare e-mail ai clienti. "
                       "Offre inoltre il controllo della validità del codice fiscale, della "
                       "partita IVA, del numero di carta di credito e del codice IBAN."),
        QStringLiteral("Nell'archivio anagrafico è possibile annotare cognome, nome, data e "
                       "luogo di nascita del cliente, la denominazione della ditta e l'indirizzo "
                       "di residenza. Trovano posto anche i recapiti telefonici di casa, ufficio "
                       "e cellulare, il telefono preferenziale, l'indirizzo e-mail e quello di "
                       "posta elettronica certificata (PEC), il codice fiscale, la partita IVA, "
                       "il numero della carta di credito con la relativa scadenza e l'IBAN. Un "
                       "apposito campo accoglie infine il Codice Univoco di sette caratteri "
                       "attribuito dal Sistema di Interscambio ai fini della fatturazione "
                       "elettronica."),
        QStringLiteral("La scheda del cliente consente, inoltre, di registrare i dati della "
                       "patente di guida: tipo, numero, ente di rilascio, data di rilascio e "
                       "data di scadenza. Un altro campo permette di annotare gli accessori che "
                       "il cliente richiede più spesso quando noleggia una moto o uno scooter. "
                       "Il campo \"Note\", infine, può contenere qualsiasi altra informazione "
                       "utile sul cliente."),
        QStringLiteral("Per inserire una scheda in archivio, bisogna fare clic sul pulsante "
                       "Nuovo, compilare i campi di testo che interessano e premere il pulsante "
                       "Salva. Per modificare una scheda già registrata, occorre richiamarla "
                       "nella finestra di lavoro con le frecce di scorrimento dei record o con "
                       "la funzione di ricerca, apportare le modifiche desiderate e premere di "
                       "nuovo Salva."),
        QStringLiteral("Se esistono importanti questioni in sospeso con il cliente, è possibile "
                       "annotarle nell'apposito campo della scheda. Mettendo il segno di spunta "
                       "sulla casella Da ricontattare, il cliente viene inserito nell'elenco "
                       "delle persone da richiamare, ad esempio quando il problema è stato "
                       "risolto o quando ci sono novità. L'elenco si apre con il pulsante Da "
                       "ricontattare e, con un doppio clic su un nome, mostra la scheda del "
                       "cliente scelto."),
        QStringLiteral("Il pulsante Duplica è utile se si ha bisogno di registrare più schede "
                       "anagrafiche con dati molto simili, ad esempio quelle dei familiari di un "
                       "cliente già in archivio. Basta visualizzare la scheda esistente, premere "
                       "Duplica, modificare i dati che cambiano e salvare la nuova scheda con il "
                       "pulsante Salva."),
        QStringLiteral("Per trovare le schede dei clienti in archivio è possibile utilizzare uno "
                       "o più filtri di ricerca contemporaneamente. Si può ottenere, ad esempio, "
                       "l'elenco dei clienti che risiedono nello stesso Comune, di quelli che "
                       "richiedono un particolare accessorio oppure di quelli con cui ci sono "
                       "questioni in sospeso. Con un doppio clic su una riga dell'elenco dei "
                       "risultati, la scheda scelta viene mostrata nella finestra di lavoro."),
        QStringLiteral("La funzione Allega file consente di abbinare alla scheda di ciascun "
                       "cliente fino a tre file di qualsiasi genere, ad esempio la copia "
                       "digitale della patente o di un documento di riconoscimento. Per ogni "
                       "allegato si può scrivere una breve descrizione del contenuto. Il file "
                       "può essere aperto in qualsiasi momento premendo il pulsante Apri che gli "
                       "sta accanto."),
        QStringLiteral("Appositi pulsanti consentono di controllare la validità del codice "
                       "fiscale, della partita IVA, del numero di carta di credito e dell'IBAN "
                       "del cliente. Se la partita IVA è corretta, il programma indica anche "
                       "l'Ufficio provinciale che l'ha rilasciata. Il pulsante posto accanto al "
                       "campo \"E-mail\" apre il programma di posta elettronica del computer con "
                       "l'indirizzo del cliente già inserito come destinatario."),
        QStringLiteral("La scheda di ogni singolo cliente può essere visualizzata in anteprima, "
                       "stampata su carta o salvata in un file PDF. L'intero archivio "
                       "anagrafico, invece, può essere esportato in un foglio di lavoro di "
                       "Excel."),

        // Parco Motocicli
        QStringLiteral("L'app Parco Motocicli permette di creare una dettagliata scheda "
                       "descrittiva di ogni moto e scooter della flotta. Per ciascun veicolo si "
                       "possono registrare tipo, destinazione e uso, marca e modello, targa e "
                       "numero di telaio, immatricolazione, colore, pneumatici, stato del mezzo, "
                       "alimentazione, cilindrata, potenza in kW, chilometri percorsi con la "
                       "data della lettura, numero di posti, portata massima e Classe Euro. Ogni "
                       "scheda può essere corredata della foto del veicolo."),
        QStringLiteral("E' inoltre possibile annotare gli incidenti subiti, il nome della "
                       "compagnia di assicurazione, il telefono dell'assicuratore e l'importo "
                       "dell'ultima polizza pagata. A ogni mezzo si possono associare il "
                       "proprietario, la persona che ne è responsabile all'interno della ditta e "
                       "il meccanico di fiducia, con i relativi recapiti telefonici. Ogni altra "
                       "informazione sul veicolo trova posto nel campo delle note."),
        QStringLiteral("Per registrare una nuova scheda, è sufficiente fare clic sul pulsante "
                       "Nuovo, compilare i campi di testo e premere Salva. I campi relativi al "
                       "tipo di veicolo, alla marca, al modello e al numero di targa sono "
                       "obbligatori: senza di essi la scheda non viene salvata."),
        QStringLiteral("Per aggiornare una scheda esistente, bisogna richiamarla nella finestra "
                       "di lavoro, apportare le modifiche desiderate e premere Salva. La scheda "
                       "può essere richiamata con la funzione di ricerca oppure con le frecce di "
                       "scorrimento, che mostrano il record precedente o quello successivo e "
                       "portano all'inizio o alla fine dell'archivio."),
        QStringLiteral("Il pulsante Carica foto permette di inserire l'immagine del veicolo, in "
                       "formato JPEG o bitmap, nella scheda tecnica descrittiva. L'immagine "
                       "viene ridotta in scala automaticamente per adattarsi al riquadro di "
                       "anteprima, ma può essere vista a tutto schermo con il pulsante dello "
                       "zoom. Appositi pulsanti consentono inoltre di salvare la foto su disco o "
                       "di cancellarla dalla scheda."),
        QStringLiteral("Il pulsante Slide Show Veicoli presente nella schermata di avvio del "
                       "programma mostra a schermo intero, una dopo l'altra, le foto di tutti i "
                       "veicoli del parco motocicli, cambiando immagine ogni sei secondi. Dopo "
                       "l'ultima foto la presentazione ricomincia dal principio. Per terminarla "
                       "basta fare clic in un punto qualsiasi dello schermo."),
        QStringLiteral("Il pulsante Duplica è utile se si deve registrare un nuovo veicolo che "
                       "ha molte caratteristiche in comune con una moto o uno scooter già in "
                       "archivio. Basta richiamare la scheda esistente, premere Duplica, "
                       "modificare i dati che differiscono, come la targa e il numero di telaio, "
                       "e premere Salva."),
        QStringLiteral("Il programma consente di allegare a ciascuna scheda del parco motocicli "
                       "fino a tre file esterni di qualsiasi genere, ognuno accompagnato da una "
                       "descrizione. Possono essere allegate, ad esempio, le copie acquisite "
                       "allo scanner della ricevuta di pagamento del bollo o del contratto di "
                       "assicurazione. Ogni allegato si apre con il pulsante Apri."),
        QStringLiteral("Il pulsante Trova consente di effettuare ricerche avanzate in archivio "
                       "che funzionano anche con chiave parziale, cioè indicando soltanto una o "
                       "più parole consecutive contenute in un campo. Si possono usare più "
                       "filtri contemporaneamente per ottenere, ad esempio, l'elenco dei veicoli "
                       "di una certa marca, di un certo proprietario o affidati allo stesso "
                       "responsabile. I risultati di ogni ricerca possono essere stampati."),
        QStringLiteral("L'utente addetto all'aggiornamento delle schede dei veicoli dovrebbe "
                       "tenere sempre aggiornate le date di scadenza della revisione, del "
                       "tagliando, dell'assicurazione e del bollo. Sono proprio queste date, "
                       "infatti, che l'app Scadenze Imminenti utilizza per segnalare i controlli "
                       "e i pagamenti da effettuare."),
        QStringLiteral("Il pulsante Gestione costi è studiato per annotare le spese sostenute "
                       "per ciascun mezzo, ad esempio per la manutenzione ordinaria e "
                       "straordinaria, e sapere quanto è costato complessivamente. La funzione è "
                       "disponibile per i veicoli la cui scheda è già stata salvata in archivio. "
                       "Nella finestra dei costi, il pulsante Aggiungi costo registra una nuova "
                       "spesa, mentre per correggerne una già registrata basta selezionarla "
                       "nell'elenco e premere Modifica costo."),
        QStringLiteral("Un costo va registrato indicando la data e la causale del pagamento, il "
                       "nome del pagatore e quello del beneficiario e l'importo pagato. Il "
                       "totale delle spese sostenute per il veicolo viene calcolato "
                       "automaticamente e mostrato in calce all'elenco dei costi. Il pulsante "
                       "Stampa riepilogo produce su carta il prospetto completo delle spese del "
                       "mezzo."),
        QStringLiteral("La scheda tecnica descrittiva completa di foto di ciascuna moto o "
                       "scooter può essere visualizzata in anteprima e stampata su carta. "
                       "L'intero archivio del parco motocicli può inoltre essere esportato in un "
                       "foglio di lavoro di Excel."),

        // Scadenze Imminenti
        QStringLiteral("L'app Scadenze Imminenti consente di monitorare, per ciascun veicolo del "
                       "parco motocicli, le scadenze della revisione, del tagliando, "
                       "dell'assicurazione e del bollo. Le date prese in esame sono quelle "
                       "inserite nelle schede dei veicoli, per cui è importante mantenerle "
                       "aggiornate."),
        QStringLiteral("Per visualizzare l'elenco delle scadenze imminenti è sufficiente premere "
                       "uno dei quattro pulsanti arancioni della schermata di selezione, uno per "
                       "ogni tipo di scadenza. L'elenco mostra i veicoli la cui scadenza è già "
                       "passata o cade nei prossimi 7 giorni. Il riepilogo può essere stampato "
                       "su carta."),
        QStringLiteral("Dopo aver ottemperato a una scadenza, bisogna ricordarsi di aggiornare "
                       "la scheda del veicolo nel parco motocicli, sostituendo la data passata "
                       "con quella della scadenza successiva. Conviene inoltre registrare il "
                       "pagamento effettuato nella gestione dei costi dello stesso veicolo."),

        // Listino Tariffe
        QStringLiteral("L'app Listino Tariffe permette la creazione di listini differenziati in "
                       "cui registrare i servizi offerti dalla propria ditta di noleggio. Le "
                       "tariffe registrate possono essere richiamate con pochi clic durante la "
                       "compilazione di un contratto di noleggio, che risulta così molto più "
                       "rapida."),
        QStringLiteral("E' possibile indicare la tipologia di tariffa (oraria, giornaliera, "
                       "weekend, settimanale o chilometrica), la descrizione del servizio, il "
                       "codice e l'importo unitario. Ogni scheda riporta anche i criteri di "
                       "conteggio e di calcolo dell'eccedenza, il tipo di veicolo con "
                       "cilindrata, Classe Euro e posti, le modalità di ritiro e di riconsegna e "
                       "le modalità di pagamento con banca d'appoggio, IBAN e cauzione. "
                       "Completano la scheda il listino di appartenenza con il prezzo e la "
                       "descrizione in listino, la patente richiesta, i documenti da presentare, "
                       "le assicurazioni e gli altri requisiti."),
        QStringLiteral("Per inserire in archivio la scheda di una tariffa, bisogna fare clic sul "
                       "pulsante Nuovo, compilare i campi di testo che interessano e premere il "
                       "pulsante Salva. Per modificarla in seguito, basta richiamarla con le "
                       "frecce di scorrimento o con la funzione di ricerca, apportare le "
                       "modifiche e premere di nuovo Salva."),
        QStringLiteral("Il pulsante Duplica è utile se si ha bisogno di registrare più schede "
                       "per lo stesso servizio, ad esempio perché il prezzo cambia a seconda "
                       "della stagione. In questo modo, quando si compila un contratto, si potrà "
                       "richiamare la tariffa giusta per il periodo del noleggio. Per duplicare "
                       "una tariffa basta visualizzarla, premere Duplica, modificare i dati e "
                       "premere Salva."),
        QStringLiteral("Un'avanzata funzione di ricerca consente di creare riepiloghi delle "
                       "tariffe combinando più criteri di ricerca contemporaneamente. Si può "
                       "ottenere, ad esempio, l'elenco delle tariffe giornaliere o "
                       "chilometriche, oppure di quelle riservate a un certo tipo di veicolo o a "
                       "una certa cilindrata."),
        QStringLiteral("Il pulsante Esporta archivio consente di esportare tutte le tariffe in "
                       "archivio in un foglio di lavoro di Excel. Nella finestra che si apre "
                       "basta fare clic sull'icona di Excel per creare un file in formato XLS "
                       "con l'intero tariffario."),
        QStringLiteral("L'app Listino Tariffe Noleggio consente di visualizzare tutti i listini "
                       "della propria ditta di noleggio oppure soltanto quelli di una certa "
                       "tipologia. Si apre dalla scheda delle tariffe con il pulsante "
                       "contraddistinto dalla lettera L. Nella finestra che compare si può "
                       "indicare il nome di un listino e premere Visualizza; premendo Visualizza "
                       "senza indicare alcun nome si ottiene l'elenco completo."),
        QStringLiteral("La finestra dei listini mostra in apertura l'elenco dettagliato delle "
                       "tariffe, indicando per ciascuna la descrizione in listino, la tipologia "
                       "di tariffa, il tipo di veicolo, la Classe Euro, il numero di posti e il "
                       "prezzo di listino. In fondo alla finestra è riportato il numero totale "
                       "delle tariffe elencate."),
        QStringLiteral("Il campo \"Listino di appartenenza\" della scheda tariffa è fondamentale "
                       "per la creazione dei listini parziali, perché associa la tariffa a un "
                       "determinato listino. Per raccogliere più tariffe nello stesso listino "
                       "parziale, occorre quindi scrivere lo stesso nome in questo campo in "
                       "ciascuna delle loro schede."),
        QStringLiteral("Il pulsante Stampa listino tariffe permette di ottenere su carta "
                       "l'elenco delle tariffe visualizzate in quel momento. In calce alla "
                       "stampa è indicato il numero totale delle voci in elenco."),

        // Planner Noleggi: the planner's own help, word for word
        PlannerParagraphs()[0],
        PlannerParagraphs()[1],
        PlannerParagraphs()[2],
        PlannerParagraphs()[3],
        PlannerParagraphs()[4],
        PlannerParagraphs()[5],
        PlannerParagraphs()[6],

        // Prenotazione Mezzi
        QStringLiteral("L'app Prenotazioni Mezzi mette a disposizione un ambiente per registrare "
                       "le prenotazioni dei clienti, collegato a quello dei contratti di "
                       "noleggio che ne può importare i dati. Ogni scheda riporta il cliente con "
                       "il codice fiscale, il recapito preferenziale, il cellulare e l'e-mail, i "
                       "dati della moto o dello scooter, la data e l'ora di partenza e di "
                       "rientro e le sedi di ritiro e di riconsegna. I dati del cliente possono "
                       "essere importati dall'anagrafica clienti e quelli del veicolo dal parco "
                       "motocicli."),
        QStringLiteral("Con pochi clic, è possibile ottenere il riepilogo giornaliero, mensile o "
                       "annuale delle prenotazioni registrate. A tal fine basta premere i "
                       "pulsanti contraddistinti dalle lettere G, M e A."),
        QStringLiteral("Per inserire la scheda di una prenotazione in archivio, bisogna prima "
                       "scegliere l'anno solare, poi fare clic sul pulsante Nuovo, compilare i "
                       "campi che interessano e premere Salva. Per modificare una prenotazione "
                       "esistente, occorre richiamarla con le frecce di scorrimento o con la "
                       "funzione di ricerca, apportare le modifiche e premere di nuovo Salva."),
        QStringLiteral("Per trovare le schede delle prenotazioni in archivio è possibile "
                       "utilizzare uno o più filtri di ricerca contemporaneamente. Si può "
                       "ottenere, ad esempio, l'elenco di tutte le prenotazioni di un certo "
                       "cliente o di uno specifico veicolo del parco motocicli."),
        QStringLiteral("Una volta inserita una scheda di prenotazione in archivio, è possibile "
                       "confermarla al cliente con un messaggio di WhatsApp oppure con una "
                       "e-mail. Il messaggio di conferma viene composto dal programma con i dati "
                       "del veicolo e le date di ritiro e di riconsegna."),
        QStringLiteral("Il software è anche in grado di esportare l'intero archivio delle "
                       "prenotazioni di un anno solare in un foglio di lavoro di Excel. Il file "
                       "ottenuto può essere consultato e rielaborato con qualsiasi programma che "
                       "gestisca il formato XLS."),

        // Contratti D.I.D.
        QStringLiteral("L'app Contratti D.I.D. Moto e Scooter consente di compilare i contratti "
                       "di noleggio senza conducente in pochi istanti, richiamando i dati già "
                       "presenti nelle prenotazioni, nell'anagrafica clienti, nel parco "
                       "motocicli e nel listino tariffe. Il numero dei giorni di noleggio viene "
                       "calcolato automaticamente a partire dalle date di inizio e di fine. "
                       "All'apertura dell'app si sceglie se compilare un contratto per una moto "
                       "o per uno scooter."),
        QStringLiteral("Il contratto D.I.D. messo a disposizione da Velarion occupa due pagine, "
                       "da stampare sul fronte e sul retro di un foglio A4. Al rientro del mezzo "
                       "si compila e si stampa anche la scheda sullo stato del veicolo, nella "
                       "quale annotare gli eventuali danni riscontrati."),
        QStringLiteral("In ciascun contratto è possibile inserire le informazioni relative alla "
                       "ditta di noleggio, alla data e al luogo di stipula, ai dati anagrafici "
                       "del cliente e alla sua patente di guida. Vi si annotano inoltre il "
                       "veicolo noleggiato con cilindrata, marca e modello, colore, Classe Euro, "
                       "targa e posti, gli accessori forniti al cliente, la tariffa con i "
                       "criteri di conteggio e di eccedenza, gli importi e la cauzione. "
                       "Completano il contratto le date e le ore di inizio e di fine noleggio "
                       "con le sedi di ritiro e di riconsegna, il livello del carburante, i "
                       "chilometri alla partenza e al rientro, i difetti riscontrati, le "
                       "modalità di pagamento, il foro competente, le polizze assicurative, il "
                       "titolare del trattamento dei dati e le note."),
        QStringLiteral("Spuntando la casella \"Da saldare\" si segnala che il cliente deve "
                       "ancora pagare il noleggio. Il pulsante con la mano e la moneta mostra "
                       "l'elenco di tutti i contratti da saldare, così da tenere sotto controllo "
                       "i pagamenti in sospeso."),
        QStringLiteral("Per inserire un contratto in archivio, bisogna fare clic sul pulsante "
                       "Nuovo, compilare i campi che interessano e premere Salva. Per "
                       "modificarlo, occorre richiamarlo con le frecce di scorrimento o con la "
                       "funzione di ricerca, apportare le modifiche desiderate e premere di "
                       "nuovo Salva."),
        QStringLiteral("Se a bordo della moto o dello scooter è installato un dispositivo di "
                       "localizzazione satellitare, il cliente deve firmare l'informativa sulla "
                       "privacy, che contiene la clausola relativa alla geolocalizzazione del "
                       "veicolo. L'informativa si stampa con il pulsante contraddistinto dalla "
                       "lettera P, dopo aver salvato il contratto."),
        QStringLiteral("Per trovare uno o più contratti in archivio è possibile combinare più "
                       "filtri di ricerca, come il nome del cliente, la targa del veicolo, la "
                       "data di stipula o i difetti riscontrati al rientro. L'elenco dei "
                       "contratti trovati può essere stampato e, con un doppio clic, il "
                       "contratto scelto viene mostrato nella finestra di lavoro."),
        QStringLiteral("La funzione Allega file consente di abbinare alla scheda di ciascun "
                       "contratto fino a tre file di qualsiasi genere, ad esempio la copia del "
                       "documento d'identità del cliente o le foto del veicolo alla consegna. "
                       "Ogni allegato può essere descritto in un apposito campo e aperto in "
                       "qualsiasi momento con il pulsante Apri."),
        QStringLiteral("Un apposito pulsante consente di visualizzare ed eventualmente "
                       "sostituire il logo della propria ditta di noleggio. Il logo scelto viene "
                       "stampato sul contratto e sulla scheda dello stato del veicolo."),
        QStringLiteral("Gli archivi dei contratti di noleggio delle moto e degli scooter possono "
                       "essere esportati, ciascuno per conto proprio, in un foglio di lavoro di "
                       "Excel. In questo modo i dati dei noleggi possono essere elaborati e "
                       "conservati anche al di fuori del programma."),

        // Excel, access, network, USB stick, closing words
        QStringLiteral("Velarion è fortemente integrato con Excel, dal momento che ogni app "
                       "consente di esportare i propri archivi in formato XLS. Per aprire questi "
                       "file non è necessario possedere Microsoft Excel: va bene qualsiasi "
                       "programma in grado di leggere il formato XLS."),
        QStringLiteral("Conformemente alla normativa sulla privacy, l'accesso al software è "
                       "protetto da una password di almeno otto caratteri, che l'utente "
                       "autorizzato può cambiare in qualsiasi momento. Per il primo accesso dopo "
                       "ogni installazione si utilizza la parola chiave \"lanternapiombo\", da "
                       "digitare senza le virgolette."),
        QStringLiteral("Il software può essere utilizzato anche in una rete locale, con gli "
                       "stessi archivi condivisi da più postazioni di lavoro."),
        QStringLiteral("Velarion può essere utilizzato anche su chiavetta USB. Basta copiare la "
                       "cartella del programma sulla chiavetta e avviarlo da lì, anche su un "
                       "altro computer. Copiare la cartella del programma è inoltre il modo più "
                       "rapido per fare una copia di sicurezza di tutti gli archivi."),
        QStringLiteral("Velarion è quindi lo strumento ideale per le ditte di noleggio di moto e "
                       "scooter senza conducente che vogliono lavorare in modo rapido e "
                       "ordinato. Clienti, veicoli, tariffe, prenotazioni e contratti sono "
                       "raccolti in un unico programma, semplice da usare e sempre a portata di "
                       "mano."),
    };
}

} // namespace help
