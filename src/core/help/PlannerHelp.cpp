/*
 * Supplies the planner help topic's title and its seven paragraphs, in the order the help window
 * and the guide show them. Each call builds a new list from string literals, one per paragraph. No
 * paragraph has line breaks of its own, because JoinParagraphs puts CR LF CR LF between them. The
 * text first covers the chooser (year, vehicle, Apri) and then the planner's buttons and colours.
 */
#include "core/help/HelpTexts.h"

namespace help {

// The heading of this topic. The header's comment repeats it, so a change here should be made
// there too.
QString PlannerTitle()
{
    // QStringLiteral builds the string's data at compile time, so each call costs no encoding
    // work.
    return QStringLiteral("App Planner Noleggi");
}

// The paragraphs name the screens' buttons by their visible labels (Apri, Applica e chiudi,
// Intervallo, Riepilogo) and the day colours (red for booked, violet for free). Renaming a button
// or changing a colour leaves this text out of step until it is edited to match.
QStringList PlannerParagraphs()
{
    // The header says there are seven paragraphs. Adding or removing one here makes that comment
    // wrong, and each new entry must be one whole paragraph with no trailing break.
    return {
        QStringLiteral(
            "L'app Planner Noleggi mette a disposizione un planning annuale, ossia un calendario "
            "nel quale annotare, per ciascuna moto o scooter, le prenotazioni dei noleggi di ogni "
            "giorno dell'anno. La prima operazione da eseguire per creare il planning delle "
            "prenotazioni consiste nell'indicare un anno solare, selezionare dall'elenco il "
            "veicolo da noleggiare al cliente e premere il pulsante Apri. I veicoli che appaiono "
            "nell'elenco di selezione sono quelli presenti nel parco motocicli precedentemente "
            "compilato. Ognuno di essi è indicato nell'elenco dalla tipologia, marca e modello, "
            "numero di targa, posti e cilindrata."),
        QStringLiteral(
            "Visualizzato il planner annuale, per registrare la prenotazione del noleggio di un "
            "veicolo in un certo giorno dell'anno, basta fare clic sul numero del giorno "
            "corrispondente nel calendario e digitare il nome del cliente per cui si effettua la "
            "prenotazione, eventualmente seguito da un suo recapito telefonico. Per cancellare una "
            "prenotazione bisogna fare clic sul giorno di interesse, cancellare il contenuto del "
            "campo di testo e premere Applica e chiudi. Il salvataggio delle prenotazioni "
            "registrate nel planning avviene automaticamente quando si esce dalla schermata di "
            "lavoro."),
        QStringLiteral(
            "Il pulsante Intervallo consente di registrare velocemente una prenotazione che copre "
            "un arco di tempo di più giorni. A tal fine, basta selezionare la data di inizio e di "
            "fine intervallo, indicare il nome del cliente e premere Applica e chiudi."),
        QStringLiteral(
            "E' possibile registrare prenotazioni non solo per l'anno corrente ma anche per gli "
            "anni futuri indicando l'anno di interesse nell'apposita casella presente nella "
            "schermata di accesso al planner annuale. I giorni dell'anno che appaiono in rosso "
            "indicano che il veicolo è prenotato, quelli che appaiono in viola indicano che è "
            "disponibile."),
        QStringLiteral(
            "E' quindi chiaro che il planner annuale va aperto nel momento in cui il cliente "
            "chiama per noleggiare una moto o scooter. L'addetto alle prenotazioni potrà sapere a "
            "colpo d'occhio se il veicolo da noleggiare è disponibile nei giorni che interessano "
            "al cliente semplicemente visualizzando il planning annuale del veicolo e controllando "
            "che quegli stessi giorni non appaiano in rosso nel calendario. Se il veicolo è già "
            "stato prenotato da un altro cliente, si può tornare all'elenco di selezione delle "
            "moto e scooter e visualizzare il planning annuale di un altro mezzo. Una volta "
            "appurato che esiste un veicolo disponibile per il cliente, si può procedere a "
            "registrare la prenotazione nel planner annuale."),
        QStringLiteral(
            "Il pulsante Riepilogo permette di ottenere l'elenco di tutte le prenotazioni del "
            "veicolo registrate nel planner annuale in ordine cronologico, mostrando i giorni "
            "prenotati seguiti dai nomi dei clienti. Tale riepilogo può essere stampato "
            "all'occorrenza."),
        QStringLiteral(
            "Il planning annuale relativo a ciascuna moto o scooter può essere visualizzato in "
            "anteprima o stampato su carta per avere a disposizione il prospetto delle "
            "prenotazioni."),
    };
}

} // namespace help
