/*
 * Configures the vehicle search window: its list texts, the vehicle archive as source, the ten
 * filters of kFilters and the four keywords it accepts. pickers::OpenVehicleSearch opens it with
 * the asking window's keyword and target.
 */
#include "fleet/TrovaAutomezzi.h"

#include "common/Pickers.h"
#include "core/env/Environment.h"
#include "core/records/RecordLayout.h"
#include "fleet/FleetArchive.h"

namespace {

using Filter = TSearchWindow::Filter;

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

// clang-format on

} // namespace

TfrmTrovaAutomezzi::TfrmTrovaAutomezzi(QWidget *parent) : TSearchWindow(parent) {}

TfrmTrovaAutomezzi::~TfrmTrovaAutomezzi() = default;

void TfrmTrovaAutomezzi::build()
{
    // Only the texts are given; the other list settings keep their defaults.
    setupList(
        {.caption = QStringLiteral(" Trova schede veicoli in archivio"),
         .title = QStringLiteral("Riepilogo schede veicoli in archivio"),
         .hint = QStringLiteral("Fare doppio clic sulla voce in elenco per richiamare la scheda")});
    // The archive path lambda runs when the source needs it, not at build.
    setSource({&records::TRecVeicolo(), lists::VehicleLine(),
               [] { return env::ProgramFile(fleet::ArchiveName()); }});
    setupSearch({kFilters, QStringLiteral(" schede")});
    // These four keywords are the same ones the header lists for OpenVehicleSearch.
    setKeywords({QStringLiteral("autoparco"), QStringLiteral("prenotazioni"),
                 QStringLiteral("contratti_did_moto"), QStringLiteral("contratti_did_scooter")});
}

namespace pickers {

void OpenVehicleSearch(QWidget *owner, const QString &keyword, Target target)
{
    // target is a by-value copy, moved on to the window.
    openWithKeyword<TfrmTrovaAutomezzi>(owner, keyword, std::move(target));
}

} // namespace pickers
