/*
 * Sets up the booking search on the generic search window. A fixed table of ten criteria ties each
 * record field to its prompt and edit box. The booking record layout, the booking list line and
 * the opener of the open year's archive form the search's source.
 */
#include "bookings/TrovaPrenotazioni.h"

#include "bookings/OpenBookingYear.h"
#include "common/Pickers.h"
#include "core/records/RecordLayout.h"

namespace {

using Filter = TSearchWindow::Filter;

// clang-format off
constexpr Filter kCriteria[] = {
    {"DataRit", "Data partenza (gg/mm/aaaa):", "effDataRit", 0, 0},
    {"DataRic", "Data rientro (gg/mm/aaaa):", "effDataRic", 0, 1},
    {"Veicolo", "Tipo veicolo:", "effVeicolo", 1, 0},
    {"Marca", "Marca:", "effMarca", 1, 1},
    {"Modello", "Modello:", "effModello", 2, 0},
    {"Targa", "Targa:", "effTarga", 2, 1},
    {"Cliente", "Cognome e nome cliente:", "effCliente", 3, 0},
    {"CodFisc", "Codice fiscale:", "effCodFisc", 3, 1},
    {"SedeRit", "Sede partenza:", "effSedeRit", 4, 0},
    {"SedeRic", "Sede rientro:", "effSedeRic", 4, 1},
};
// clang-format on

} // namespace

TfrmTrovaPrenotazioni::TfrmTrovaPrenotazioni(QWidget *parent) : TSearchWindow(parent) {}

TfrmTrovaPrenotazioni::~TfrmTrovaPrenotazioni() = default;

std::span<const TSearchWindow::Filter> TfrmTrovaPrenotazioni::Criteria()
{
    // The same static table setupSearch receives, so every caller of Criteria() reads these ten
    // entries.
    return kCriteria;
}

void TfrmTrovaPrenotazioni::build()
{
    setupList({.caption = QStringLiteral(" Trova prenotazioni veicoli in archivio"),
               .title = QStringLiteral("Riepilogo prenotazioni veicoli"),
               .hint = QStringLiteral(
                   "Per richiamare i dati di una scheda, selezionarla con un doppio clic.")});
    // The source opens the archive through OpenYearArchive, so the search lists the bookings of
    // the year open on the card.
    setSource({&records::TRecPrenotazione(), lists::BookingLine(), &bookings::OpenYearArchive});
    setupSearch({kCriteria});
    setKeywords({QStringLiteral("prenotazioni")});
}

namespace pickers {

void OpenBookingSearch(QWidget *owner, const QString &keyword, Target target)
{
    // Goes through the generic keyword opener with this window type; the target, taken by value,
    // is moved on.
    openWithKeyword<TfrmTrovaPrenotazioni>(owner, keyword, std::move(target));
}

} // namespace pickers
