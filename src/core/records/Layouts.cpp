/*
 * Declares the field list of each archive format and checks at compile time that each list adds up
 * to the record size its files hold. Each format is handed out as a RecordLayout built on first
 * use. Every accessor returns a reference to one function-local layout, so all callers share a
 * single instance per format for the program's life and may keep the reference.
 */
#include "core/records/RecordLayout.h"

// The layouts are the file formats byte for byte: the order and the widths below are what every
// existing archive holds, so a change here makes the program misread its own files.
namespace records {
namespace {

// One field a line, as the formats are read and compared.
// clang-format off
// Clienti.pro; `Ricontatta` is the call-back yes/no field.
constexpr FieldDef kCliente[] = {
    {"Cognome", 50},
    {"Nome", 50},
    {"Ditta", 50},
    {"Sesso", 1},
    {"Recapito", 50},
    {"IndirizzoRes", 50},
    {"ProvRes", 2},
    {"ComuneRes", 50},
    {"CapRes", 5},
    {"DataNasc", 30},
    {"ComuneNasc", 50},
    {"ProvNasc", 2},
    {"TelCasa", 30},
    {"TelUff", 30},
    {"TelCel", 30},
    {"Pec", 60},
    {"Email", 50},
    {"CodFisc", 16},
    {"Carta", 30},
    {"ScadeCarta", 30},
    {"PartitaIva", 11},
    {"Iban", 27},
    {"TipoPat", 30},
    {"NumPat", 50},
    {"EnteRil", 50},
    {"DataRil", 10},
    {"DataSca", 10},
    {"Conducente", 250},
    {"Questioni", 250},
    {"Note", 250},
    {"CodiceDest", 7},
    {"Ricontatta", 2},
    {"File01", 250},
    {"File02", 250},
    {"File03", 250},
    {"Desc01", 250},
    {"Desc02", 250},
    {"Desc03", 250},
};

// Parco_Veicoli.pro; the record number names the photo and the cost file.
constexpr FieldDef kVeicolo[] = {
    {"Tipo", 50},
    {"Destinazione", 50},
    {"Marca", 50},
    {"Modello", 50},
    {"Targa", 12},
    {"Anno", 20},
    {"Colore", 50},
    {"Telaio", 10},
    {"Pneumatici", 120},
    {"Stato", 50},
    {"Chilometri", 50},
    {"Lettura", 10},
    {"Alimentazione", 50},
    {"Cilindrata", 50},
    {"KW", 50},
    {"Ambiente", 50},
    {"Posti", 50},
    {"Portata", 50},
    {"Compagnia", 120},
    {"TelAssicuratore", 50},
    {"Polizza", 50},
    {"Incidenti", 250},
    {"Proprietario", 50},
    {"Autista", 50},
    {"TelAutista", 50},
    {"Meccanico", 50},
    {"TelMeccanico", 50},
    {"ScadRevisione", 10},
    {"ScadTagliando", 10},
    {"ScadAssicurazione", 10},
    {"ScadBollo", 10},
    {"Note", 250},
    {"File01", 250},
    {"File02", 250},
    {"File03", 250},
    {"Desc01", 250},
    {"Desc02", 250},
    {"Desc03", 250},
};

// Costi_Veicolo_<n>.pro, one ledger per vehicle.
constexpr FieldDef kCosto[] = {
    {"Data", 10},
    {"Causale", 40},
    {"Pagatore", 26},
    {"Beneficiario", 26},
    {"Importo", 15},
};

// Tariffario.pro; `Alimentazione` holds the engine size, `Classe` the Euro class.
constexpr FieldDef kTariffa[] = {
    {"Tariffa", 50},
    {"Descrizione", 55},
    {"Codice", 20},
    {"Importo", 10},
    {"Conteggio", 250},
    {"Eccedenza", 250},
    {"Veicolo", 50},
    {"Classe", 50},
    {"Alimentazione", 50},
    {"Posti", 30},
    {"Ritiro", 250},
    {"Riconsegna", 250},
    {"Listino", 50},
    {"PrezzoList", 10},
    {"DescList", 55},
    {"Pagamento", 50},
    {"Banca", 50},
    {"Cauzione", 50},
    {"Iban", 27},
    {"Intestatario", 50},
    {"Note", 250},
    {"Patente", 30},
    {"Documenti", 250},
    {"Assicurazioni", 250},
    {"Requisiti", 250},
    {"File01", 250},
    {"File02", 250},
    {"File03", 250},
    {"Desc01", 250},
    {"Desc02", 250},
    {"Desc03", 250},
};

// <yyyy>.car, one file per calendar year.
constexpr FieldDef kPrenotazione[] = {
    {"GiornoRit", 2},
    {"MeseRit", 10},
    {"AnnoRit", 4},
    {"DataRit", 10},
    {"OreRit", 2},
    {"MinutiRit", 2},
    {"OraRit", 5},
    {"GiornoRic", 2},
    {"MeseRic", 10},
    {"AnnoRic", 4},
    {"DataRic", 10},
    {"OreRic", 2},
    {"MinutiRic", 2},
    {"OraRic", 5},
    {"SedeRit", 50},
    {"SedeRic", 50},
    {"Veicolo", 50},
    {"Marca", 50},
    {"Modello", 50},
    {"Colore", 50},
    {"Posti", 30},
    {"Targa", 30},
    {"Alimentazione", 50},
    {"Cliente", 50},
    {"CodFisc", 16},
    {"Recapito", 50},
    {"TelCel", 30},
    {"Email", 50},
};

// Both contract archives; `NumContratto` is the firm's second line, not a number.
constexpr FieldDef kContratto[] = {
    {"Ditta", 250},
    {"NumContratto", 250},
    {"Data", 10},
    {"Luogo", 30},
    {"Cliente", 50},
    {"Sesso", 1},
    {"IndirizzoRes", 50},
    {"ComuneRes", 50},
    {"ProvRes", 2},
    {"CapRes", 5},
    {"CodFisc", 16},
    {"Recapito", 50},
    {"DataNasc", 30},
    {"ComuneNasc", 50},
    {"ProvNasc", 2},
    {"TipoPat", 30},
    {"NumPat", 50},
    {"EnteRil", 50},
    {"DataRil", 30},
    {"DataSca", 30},
    {"Conducente", 250},
    {"Veicolo", 50},
    {"Marca", 50},
    {"Colore", 50},
    {"Alimentazione", 50},
    {"Targa", 30},
    {"Posti", 30},
    {"Impianti", 250},
    {"Tariffa", 50},
    {"Conteggio", 250},
    {"Eccedenza", 250},
    {"Importo", 10},
    {"Totale", 10},
    {"DataInizio", 10},
    {"OraInizio", 5},
    {"SedeRit", 50},
    {"DataFine", 10},
    {"OraFine", 5},
    {"SedeRic", 50},
    {"TotGiorni", 5},
    {"Livello", 20},
    {"KmParte", 20},
    {"KmRientro", 20},
    {"Cauzione", 10},
    {"Difetti", 250},
    {"Pagamento", 250},
    {"Foro", 50},
    {"Assicurazioni", 250},
    {"Privacy", 120},
    {"Note", 250},
    {"DaSaldare", 2},
    {"File01", 250},
    {"File02", 250},
    {"File03", 250},
    {"Desc01", 250},
    {"Desc02", 250},
    {"Desc03", 250},
};

// The planner's year file: the vehicle, then one day text per day index, 29 February included.
constexpr FieldDef kPlanner[] = {
    {"Veicolo", 50},
    {"Marca", 50},
    {"Modello", 50},
    {"Targa", 30},
    {"Giorni", 50, 366},
};
// clang-format on

static_assert(recordSize(kCliente) == 3151);
// Each assert breaks the build when a changed width, or an added or removed field, changes a
// record's size, since a new size would move every record after the first. Vehicle: 3332 text
// bytes in 38 fields, plus one length byte each, gives 3370.
static_assert(recordSize(kVeicolo) == 3370);
// Ledger: widths 10+40+26+26+15 = 117, plus five length bytes, gives 122.
static_assert(recordSize(kCosto) == 122);
static_assert(recordSize(kTariffa) == 4218);
// Booking: 676 text bytes over 28 fields, plus 28 length bytes, gives 704.
static_assert(recordSize(kPrenotazione) == 704);
// Contract: the same rule, one length byte per field on top of the widths. Both contract archives
// share this size, so their files must agree on it.
static_assert(recordSize(kContratto) == 5300);
// Planner: the third member repeats a field, so Giorni takes 366 × (50 + 1) = 18666 bytes. The
// four vehicle fields take 180 + 4 = 184, and 184 + 18666 = 18850.
static_assert(recordSize(kPlanner) == 18850);

} // namespace

const RecordLayout &TRecCliente()
{
    // A function-local static is built on the first call only, with C++ guaranteeing a single
    // initialization even when threads race, and it lives until exit. The name passed is the
    // string the layout carries, matching the accessor's own name.
    static const RecordLayout layout(QStringLiteral("TRecCliente"), kCliente);
    return layout;
}

const RecordLayout &TRecVeicolo()
{
    static const RecordLayout layout(QStringLiteral("TRecVeicolo"), kVeicolo);
    return layout;
}

const RecordLayout &TRecCosto()
{
    // The one layout serves every vehicle's ledger file; only the file name differs per vehicle.
    static const RecordLayout layout(QStringLiteral("TRecCosto"), kCosto);
    return layout;
}

const RecordLayout &TRecTariffa()
{
    static const RecordLayout layout(QStringLiteral("TRecTariffa"), kTariffa);
    return layout;
}

const RecordLayout &TRecPrenotazione()
{
    // Used for every year's file alike; the year is in the file name, not in the layout.
    static const RecordLayout layout(QStringLiteral("TRecPrenotazione"), kPrenotazione);
    return layout;
}

const RecordLayout &TRecContratto()
{
    // One layout for both contract archives, so a record copied between them keeps every field at
    // the same offset.
    static const RecordLayout layout(QStringLiteral("TRecContratto"), kContratto);
    return layout;
}

const RecordLayout &TRecPlanner()
{
    // The same layout serves each year. The 29 February slot exists whether or not the year has
    // that day, so a day index means the same position in every file.
    static const RecordLayout layout(QStringLiteral("TRecPlanner"), kPlanner);
    return layout;
}

} // namespace records
