#include "fleet/TrovaAutomezzi.h"

#include "common/Pickers.h"
#include "core/env/Environment.h"
#include "core/records/RecordLayout.h"
#include "fleet/Autoparco.h"

namespace {

using Filter = TSearchWindow::Filter;
using pickers::Write;

// The highlights keep the names they have on the form, which do not follow the order.
// clang-format off
constexpr Filter kFilters[] = {
    {"Tipo", "Tipo veicolo:", "effCampo01", 0, 0},
    {"Destinazione", "Destinazione ed uso:", "effCampo02", 0, 1},
    {"Marca", "Marca:", "effCampo09", 1, 0},
    {"Modello", "Modello:", "effCampo10", 1, 1},
    {"Targa", "Targa:", "effCampo05", 2, 0},
    {"Stato", "Stato veicolo:", "effCampo06", 2, 1},
    {"Autista", "Responsabile:", "effCampo07", 3, 0},
    {"Meccanico", "Meccanico:", "effCampo08", 3, 1},
    {"Proprietario", "Proprietario:", "effCampo03", 4, 0},
    {"Note", "Note:", "effCampo04", 4, 1},
};

// The booking's "Cilindrata:" edit is txtAlimentazione: it takes the engine size.
constexpr Write kBooking[] = {
    {"txtVeicolo", "Tipo"}, {"txtMarca", "Marca"}, {"txtModello", "Modello"},
    {"txtColore", "Colore"}, {"txtAlimentazione", "Cilindrata"}, {"txtTarga", "Targa"},
    {"txtPosti", "Posti"},
};

// The contract's txtVeicolo is its engine-size list and txtAlimentazione its Euro class.
constexpr Write kContract[] = {
    {"txtMarca", "Marca", "Modello"}, {"txtVeicolo", "Cilindrata"}, {"txtColore", "Colore"},
    {"txtAlimentazione", "Ambiente"}, {"txtTarga", "Targa"}, {"txtPosti", "Posti"},
};
// clang-format on

} // namespace

TfrmTrovaAutomezzi::TfrmTrovaAutomezzi(QWidget *parent) : TSearchWindow(parent) {}

TfrmTrovaAutomezzi::~TfrmTrovaAutomezzi() = default;

void TfrmTrovaAutomezzi::build()
{
    setupList(
        {.caption = QStringLiteral(" Trova schede veicoli in archivio"),
         .title = QStringLiteral("Riepilogo schede veicoli in archivio"),
         .hint = QStringLiteral("Fare doppio clic sulla voce in elenco per richiamare la scheda")});
    setSource({&records::TRecVeicolo(), lists::VehicleLine(),
               [] { return env::ProgramFile(TfrmAutoparco::ArchiveName()); }});
    setupSearch({kFilters, QStringLiteral(" schede")});
    setWriters(QList<Writer>{pickers::cardWriter(QStringLiteral("autoparco"), pickers::Fleet,
                                                 [] { LoadVehiclePhoto(); }),
                             pickers::controlsWriter(QStringLiteral("prenotazioni"),
                                                     pickers::Bookings, kBooking)} +
               pickers::contractWriters(kContract));
}

namespace pickers {

void OpenVehicleSearch(QWidget *owner, const QString &keyword)
{
    openWithKeyword<TfrmTrovaAutomezzi>(owner, keyword);
}

} // namespace pickers
