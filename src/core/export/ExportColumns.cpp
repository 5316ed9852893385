/*
 * Builds the column tables of the export grids from one declarative list per archive. Each Spec
 * row names a grid column, its header, its two widths, whether it is read-only, and one record
 * field (or two joined by a blank), and build turns the rows into Column values bound to a record
 * layout. The contract and summary tables take build's output and then change single entries by
 * position: a different export title, values composed of date and time, narrower widths and one
 * computed column. Because those changes use fixed indexes, reordering the spec rows changes which
 * column they touch.
 */
#include "core/export/ExportColumns.h"

#include "core/export/BookingSummary.h"
#include "core/records/RecordLayout.h"

namespace exporting {
namespace {

// RO and ED only name the readOnly flag, so that each spec row reads as one line of the table; the
// flag is passed unchanged into the built Column.
constexpr bool RO = true;  // read-only in the grid
constexpr bool ED = false; // the user may change the cell before exporting

// One row of a column table. The header serves as both the grid header and the export title.
// gridWidth is the width on screen and exportWidth the width in the file.
struct Spec {
    const char *name;
    const char *header; // on screen and in the file
    int gridWidth;
    bool readOnly;
    // The name of a field in the layout given to build, read as Latin-1 when it is looked up.
    const char *field;
    const char *second; // a second field joined with one blank, or nullptr
    int exportWidth;
};

// The output keeps the order of specs, and the index-based edits in ContractColumns and
// BookingSummaryColumns depend on it. When second is set, the value is Joined: the two fields with
// one blank between them, so Cognome "Rossi" and Nome "Mario" give "Rossi Mario". Otherwise the
// value is the single field.
QList<Column> build(const records::RecordLayout &layout, std::initializer_list<Spec> specs)
{
    QList<Column> out;
    for (const Spec &s : specs) {
        // The header is decoded as UTF-8 because some headers hold non-ASCII letters, such as
        // "Modalità". The same text is used again as the export title.
        const QString header = QString::fromUtf8(s.header);
        // The aggregate order here is name, header, gridWidth, readOnly, export title,
        // exportWidth, value. The column name is plain ASCII, so Latin-1 reads it exactly.
        out.append({QLatin1String(s.name), header, s.gridWidth, s.readOnly, header, s.exportWidth,
                    s.second ? Joined(layout, s.field, s.second) : Field(layout, s.field)});
    }
    return out;
}

} // namespace

// Twenty-five columns. Cliente joins surname then first name, and Comune di residenza joins town
// then province. The ED rows are the cells the user may change before exporting.
QList<Column> CustomerColumns()
{
    // clang-format off
    return build(records::TRecCliente(), {
        {"colCliente", "Cliente", 250, RO, "Cognome", "Nome", 250},
        {"colDitta", "Denominazione Ditta", 250, RO, "Ditta", nullptr, 250},
        {"colSesso", "Sesso", 100, RO, "Sesso", nullptr, 150},
        {"colRecapito", "Telefono preferenziale", 200, RO, "Recapito", nullptr, 250},
        {"colIndirizzoRes", "Indirizzo di residenza", 250, RO, "IndirizzoRes", nullptr, 300},
        {"colComuneRes", "Comune di residenza", 250, ED, "ComuneRes", "ProvRes", 250},
        {"colCap", "CAP", 100, RO, "CapRes", nullptr, 180},
        {"colTelCasa", "Tel. casa", 200, RO, "TelCasa", nullptr, 250},
        {"colTelUff", "Tel. ufficio", 200, RO, "TelUff", nullptr, 250},
        {"colTelCel", "Tel. cellulare", 200, RO, "TelCel", nullptr, 250},
        {"colPec", "Indirizzo PEC", 250, RO, "Pec", nullptr, 250},
        {"colEmail", "E-mail", 250, RO, "Email", nullptr, 250},
        {"colCodFisc", "Codice fiscale", 150, RO, "CodFisc", nullptr, 250},
        {"colPartitaIva", "Partita IVA", 150, ED, "PartitaIva", nullptr, 250},
        {"colCarta", "Carta di credito n.", 250, RO, "Carta", nullptr, 300},
        {"colIban", "IBAN", 250, ED, "Iban", nullptr, 300},
        {"colTipoPat", "Tipo patente", 200, ED, "TipoPat", nullptr, 200},
        {"colNumPat", "Numero patente", 200, ED, "NumPat", nullptr, 200},
        {"colEnteRil", "Ente rilascio", 250, RO, "EnteRil", nullptr, 250},
        {"colDataRil", "Data rilascio", 180, ED, "DataRil", nullptr, 200},
        {"colDataSca", "Data scadenza", 180, RO, "DataSca", nullptr, 200},
        {"colConducente", "Accessori richiesti", 300, RO, "Conducente", nullptr, 300},
        {"colQuestioni", "Questioni in sospeso", 300, ED, "Questioni", nullptr, 300},
        {"colNote", "Note", 350, ED, "Note", nullptr, 300},
        {"colCodiceDest", "Codice Univoco", 160, ED, "CodiceDest", nullptr, 200},
    });
    // clang-format on
}

// Twenty-five columns, each marked RO, so no fleet cell is marked for the user to change.
QList<Column> FleetColumns()
{
    // Three column names are spelled "co..." on the form; they keep that spelling.
    // clang-format off
    return build(records::TRecVeicolo(), {
        {"colTipo", "Tipo veicolo", 200, RO, "Tipo", nullptr, 250},
        {"colDestinazione", "Destinazione ed uso", 200, RO, "Destinazione", nullptr, 300},
        {"colMarca", "Marca", 200, RO, "Marca", nullptr, 250},
        {"colModello", "Modello", 200, RO, "Modello", nullptr, 250},
        {"colTarga", "Targa", 160, RO, "Targa", nullptr, 200},
        {"colAnno", "Immatricolazione", 160, RO, "Anno", nullptr, 200},
        {"colColore", "Colore", 200, RO, "Colore", nullptr, 250},
        {"colTelaio", "Telaio", 200, RO, "Telaio", nullptr, 250},
        {"colPneumatici", "Pneumatici", 250, RO, "Pneumatici", nullptr, 300},
        {"colStato", "Stato veicolo", 200, RO, "Stato", nullptr, 250},
        {"colKm", "Km percorsi", 180, RO, "Chilometri", nullptr, 250},
        {"colAlimentazione", "Alimentazione", 180, RO, "Alimentazione", nullptr, 250},
        {"colCilindrata", "Cilindrata", 180, RO, "Cilindrata", nullptr, 250},
        {"colKW", "kW", 160, RO, "KW", nullptr, 250},
        {"colAmbiente", "Classe Euro", 180, RO, "Ambiente", nullptr, 250},
        {"coProprietario", "Proprietario", 250, RO, "Proprietario", nullptr, 300},
        {"colAutista", "Responsabile", 200, RO, "Autista", nullptr, 250},
        {"colTelAutista", "Tel. responsabile", 160, RO, "TelAutista", nullptr, 200},
        {"colMeccanico", "Meccanico", 200, RO, "Meccanico", nullptr, 250},
        {"coTelMeccanico", "Tel. meccanico", 160, RO, "TelMeccanico", nullptr, 200},
        {"colScadRevisione", "Scad. revisione", 160, RO, "ScadRevisione", nullptr, 200},
        {"colScadTagliando", "Scad. tagliando", 160, RO, "ScadTagliando", nullptr, 200},
        {"coScadAssicurazione", "Scad. assicurazione", 160, RO, "ScadAssicurazione", nullptr, 200},
        {"colScadBollo", "Scad. bollo", 160, RO, "ScadBollo", nullptr, 200},
        {"colNote", "Note", 350, RO, "Note", nullptr, 400},
    });
    // clang-format on
}

// Twenty-five columns, each RO. The header shown and written can differ from the field it reads;
// for example, the Alimentazione field appears under "Cilindrata".
QList<Column> TariffColumns()
{
    // clang-format off
    return build(records::TRecTariffa(), {
        {"colTariffa", "Tariffa", 200, RO, "Tariffa", nullptr, 250},
        {"colDescrizione", "Descrizione", 250, RO, "Descrizione", nullptr, 300},
        {"colCodice", "Codice", 200, RO, "Codice", nullptr, 250},
        {"colImporto", "Importo unitario", 150, RO, "Importo", nullptr, 200},
        {"colConteggio", "Criterio conteggio", 250, RO, "Conteggio", nullptr, 300},
        {"colEccedenza", "Criterio calcolo eccedenza", 250, RO, "Eccedenza", nullptr, 300},
        {"colVeicolo", "Tipo veicolo", 200, RO, "Veicolo", nullptr, 250},
        {"colClasse", "Classe Euro", 150, RO, "Classe", nullptr, 200},
        {"colAlimentazione", "Cilindrata", 150, RO, "Alimentazione", nullptr, 200},
        {"colPosti", "Posti", 80, RO, "Posti", nullptr, 150},
        {"colRitiro", "Modalità di ritiro", 250, RO, "Ritiro", nullptr, 300},
        {"colRiconsegna", "Modalità di riconsegna", 250, RO, "Riconsegna", nullptr, 300},
        {"colListino", "Listino di appartenenza", 200, RO, "Listino", nullptr, 250},
        {"colPrezzoList", "Prezzo in listino", 150, RO, "PrezzoList", nullptr, 200},
        {"colDescList", "Descrizione in listino", 250, RO, "DescList", nullptr, 300},
        {"colPagamento", "Modalità di pagamento", 250, RO, "Pagamento", nullptr, 250},
        {"colBanca", "Banca d'appoggio", 200, RO, "Banca", nullptr, 250},
        {"colCauzione", "Cauzione", 150, RO, "Cauzione", nullptr, 200},
        {"colIban", "IBAN", 200, RO, "Iban", nullptr, 250},
        {"colIntestatario", "Intestatario C/C", 200, RO, "Intestatario", nullptr, 250},
        {"colNote", "Note", 300, RO, "Note", nullptr, 300},
        {"colPatente", "Patente", 120, RO, "Patente", nullptr, 200},
        {"colDocumenti", "Documenti richiesti", 300, RO, "Documenti", nullptr, 300},
        {"colAssicurazioni", "Assicurazioni", 300, RO, "Assicurazioni", nullptr, 300},
        {"colRequisiti", "Altri requisiti", 300, RO, "Requisiti", nullptr, 300},
    });
    // clang-format on
}

// Eighteen columns. BookingSummaryColumns reaches the Alimentazione column as index 7, so
// inserting a row before it changes which column the summary narrows.
QList<Column> BookingColumns()
{
    // clang-format off
    return build(records::TRecPrenotazione(), {
        {"colDataRit", "Data partenza", 150, RO, "DataRit", nullptr, 150},
        {"colOraRit", "Ora partenza", 150, RO, "OraRit", nullptr, 150},
        {"colSedeRit", "Sede partenza", 250, ED, "SedeRit", nullptr, 250},
        {"colVeicolo", "Tipo veicolo", 250, RO, "Veicolo", nullptr, 250},
        {"colMarca", "Marca", 250, RO, "Marca", nullptr, 250},
        {"colModello", "Modello", 250, RO, "Modello", nullptr, 250},
        {"colColore", "Colore", 200, RO, "Colore", nullptr, 250},
        {"colAlimentazione", "Cilindrata", 200, RO, "Alimentazione", nullptr, 250},
        {"colTarga", "Targa", 200, RO, "Targa", nullptr, 200},
        {"colPosti", "Posti", 150, ED, "Posti", nullptr, 200},
        {"colCliente", "Cliente", 250, ED, "Cliente", nullptr, 250},
        {"colCodFisc", "Codice fiscale", 180, RO, "CodFisc", nullptr, 200},
        {"colRecapito", "Tel. preferenziale", 250, RO, "Recapito", nullptr, 200},
        {"colTelCel", "Tel. cellulare", 150, RO, "TelCel", nullptr, 200},
        {"colEmail", "E-mail", 250, RO, "Email", nullptr, 250},
        {"colDataRic", "Data rientro", 150, RO, "DataRic", nullptr, 150},
        {"colOraRic", "Ora rientro", 150, ED, "OraRic", nullptr, 150},
        {"colSedeRic", "Sede rientro", 250, ED, "SedeRic", nullptr, 250},
    });
    // clang-format on
}

// After build, three entries are changed by position. Index 9 (Importo totale) gets a shorter
// export title. Index 14 (Inizio noleggio) and index 16 (Fine noleggio) get values that add the
// time to the date.
QList<Column> ContractColumns()
{
    // Kept in a variable because Composed must look up its fields in the same layout that build
    // used.
    const records::RecordLayout &layout = records::TRecContratto();
    // clang-format off
    QList<Column> out = build(layout, {
        {"colData", "Data stipula", 120, RO, "Data", nullptr, 120},
        {"colCliente", "Cliente", 250, RO, "Cliente", nullptr, 250},
        {"colIndirizzoRes", "Via e numero civico", 250, RO, "IndirizzoRes", nullptr, 250},
        {"colComuneRes", "Comune di residenza", 250, RO, "ComuneRes", "ProvRes", 250},
        {"colCodFisc", "Codice fiscale", 150, RO, "CodFisc", nullptr, 150},
        {"colRecapito", "Telefono", 150, RO, "Recapito", nullptr, 200},
        {"colConducente", "Documenti consegnati al cliente", 300, RO, "Conducente", nullptr, 300},
        {"colTariffa", "Tipologia tariffa", 200, RO, "Tariffa", nullptr, 250},
        {"colConteggio", "Criterio conteggio", 300, RO, "Conteggio", nullptr, 300},
        {"colTotale", "Importo totale", 150, RO, "Totale", nullptr, 180},
        {"colMarca", "Marca e modello veicolo", 250, RO, "Marca", nullptr, 250},
        {"colTarga", "Targa", 120, RO, "Targa", nullptr, 150},
        {"colVeicolo", "Cilindrata", 160, RO, "Veicolo", nullptr, 200},
        // Named after the excess rule, the column shows the accessories.
        {"colEccedenza", "Accessori forniti al cliente", 300, RO, "Impianti", nullptr, 300},
        {"colDataInizio", "Inizio noleggio", 280, RO, "DataInizio", nullptr, 280},
        {"colSedeRit", "Sede ritiro", 250, RO, "SedeRit", nullptr, 250},
        {"colDataFine", "Fine noleggio", 280, RO, "DataFine", nullptr, 280},
        {"colSedeRic", "Sede riconsegna", 250, RO, "SedeRic", nullptr, 250},
        {"colTotGiorni", "Tot. giorni", 120, RO, "TotGiorni", nullptr, 150},
        {"colLivello", "Livello carburante", 150, ED, "Livello", nullptr, 150},
        {"colKmParte", "Km partenza", 150, ED, "KmParte", nullptr, 150},
        {"colKmRientro", "Km rientro", 150, ED, "KmRientro", nullptr, 150},
        {"colCauzione", "Imp. cauzione", 150, ED, "Cauzione", nullptr, 150},
        {"colDifetti", "Difetti veicolo al rientro", 300, ED, "Difetti", nullptr, 300},
        {"colNote", "Note", 300, ED, "Note", nullptr, 300},
    });
    // clang-format on
    out[9].exportTitle = QStringLiteral("Imp. totale");
    // Composed gives prefix, first field, separator, second field, so a start reads "Data:
    // <DataInizio> Ora: <OraInizio>". In the file both fields are written trimmed of codes 0 to
    // 32.
    const QString date = QStringLiteral("Data: "), time = QStringLiteral(" Ora: ");
    // Index 14 is colDataInizio and index 16 is colDataFine in the spec order above; their header,
    // widths and read-only flag stay as build set them.
    out[14].value = Composed(layout, date, "DataInizio", time, "OraInizio");
    out[16].value = Composed(layout, date, "DataFine", time, "OraFine");
    return out;
}

// The booking columns followed by one computed column, the pick-up key, making 19. FillSummary
// orders the rows by this same key, so the last column shows the order the summary was sorted by.
QList<Column> BookingSummaryColumns()
{
    // Built afresh from BookingColumns, so the width changes below leave the plain booking table
    // untouched.
    QList<Column> out = BookingColumns();
    // The summaries show the engine size narrower and write it narrower.
    Column &engine = out[7];
    // Index 7 is the Alimentazione column shown as "Cilindrata"; only its two widths change here.
    engine.gridWidth = 150;
    engine.exportWidth = 200;
    // The computed value has no layout fields, so ValueOf::fields returns none and the table's
    // prefetch list gains nothing for it. PickupKey runs for every cell read, and the file gets
    // its result encoded as Windows-1252. Header and export title are both "Codice Univoco", and
    // the column is ED, so a typed cell replaces the key in the grid and in the file.
    out.append({QStringLiteral("colCodiceUnivoco"), QStringLiteral("Codice Univoco"), 150, ED,
                QStringLiteral("Codice Univoco"), 150,
                ValueOf([](const QByteArray &record) { return PickupKey(record); })});
    return out;
}

} // namespace exporting
