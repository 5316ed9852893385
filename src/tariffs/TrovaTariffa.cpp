/*
 * Sets up the tariff search on the shared search window. build() gives the list its texts, reads
 * tariff records from the same archive file the tariff card uses, and places the ten filters of
 * kFilters at the row and column each one gives. It also accepts three caller keywords.
 * OpenTariffSearch opens the window with the asking window's keyword and the target that a pick is
 * written to.
 */
#include "tariffs/TrovaTariffa.h"

#include "common/Pickers.h"
#include "core/env/Environment.h"
#include "core/records/RecordLayout.h"
#include "tariffs/Tariffario.h"

namespace {

using Filter = TSearchWindow::Filter;

// The highlights keep the names they have on the form, which do not follow the order.
// clang-format off
constexpr Filter kFilters[] = {
    {"Tariffa", "Tariffa:", "effCampo01", 0, 0},
    {"Descrizione", "Descrizione:", "effCampo02", 0, 1},
    {"Codice", "Codice:", "effCampo09", 1, 0},
    {"Conteggio", "Criterio conteggio:", "effCampo10", 1, 1},
    {"Veicolo", "Tipo veicolo:", "effCampo05", 2, 0},
    {"Classe", "Classe Euro:", "effCampo06", 2, 1},
    {"Alimentazione", "Cilindrata:", "effCampo07", 3, 0},
    {"Patente", "Patente:", "effCampo08", 3, 1},
    {"Listino", "Listino appartenenza:", "effCampo03", 4, 0},
    {"Note", "Note:", "effCampo04", 4, 1},
};

// clang-format on

} // namespace

TfrmTrovaTariffa::TfrmTrovaTariffa(QWidget *parent) : TSearchWindow(parent) {}

TfrmTrovaTariffa::~TfrmTrovaTariffa() = default;

void TfrmTrovaTariffa::build()
{
    setupList({.caption = QStringLiteral(" Trova tariffe in listino"),
               .title = QStringLiteral("Listino tariffario"),
               .hint = QStringLiteral(
                   "Per richiamare i dati di una scheda, selezionarla con un doppio clic.")});
    // The path comes from TfrmTariffario::ArchiveName(), so the search and the card always read
    // the same file.
    setSource({&records::TRecTariffa(), lists::TariffLine(),
               [] { return env::ProgramFile(TfrmTariffario::ArchiveName()); }});
    setupSearch({kFilters});
    // The tariff card passes "tariffario"; the contract windows pass the other two.
    setKeywords({QStringLiteral("tariffario"), QStringLiteral("contratti_did_moto"),
                 QStringLiteral("contratti_did_scooter")});
}

namespace pickers {

void OpenTariffSearch(QWidget *owner, const QString &keyword, Target target)
{
    openWithKeyword<TfrmTrovaTariffa>(owner, keyword, std::move(target));
}

} // namespace pickers
