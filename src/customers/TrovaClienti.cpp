/*
 * Sets up the shared search window for the customer archive. The ten filters in kFilters name a
 * record field, its caption and its editor, followed by placement numbers. Only the Questioni and
 * Note filters carry a third number. build sets the list texts, the record source and the filters,
 * then lists the keywords of the windows that may ask for a customer. OpenCustomerSearch opens the
 * search with the caller's keyword and the target that a pick writes to.
 */
#include "customers/TrovaClienti.h"

#include "common/Pickers.h"
#include "core/env/Environment.h"
#include "core/records/RecordLayout.h"
#include "customers/Clienti.h"

namespace {

using Filter = TSearchWindow::Filter;

// clang-format off
constexpr Filter kFilters[] = {
    {"Cognome", "Cognome cliente:", "effCognome", 0, 0},
    {"Ditta", "Denominazione Ditta:", "effDitta", 0, 1},
    {"PartitaIva", "Partita IVA:", "effPartitaIva", 1, 0},
    {"CodFisc", "Codice fiscale:", "effCodFisc", 1, 1},
    {"ComuneRes", "Comune di residenza:", "effComuneRes", 2, 0},
    {"NumPat", "Numero patente:", "effNumPat", 2, 1},
    {"Conducente", "Accessori richiesti:", "effConducente", 3, 0},
    {"CodiceDest", "Codice Univoco:", "effCodiceDest", 3, 1},
    {"Questioni", "Questioni in sospeso:", "effQuestioni", 4, 0, 2},
    {"Note", "Note:", "effNote", 5, 0, 2},
};

// clang-format on

} // namespace

TfrmTrovaClienti::TfrmTrovaClienti(QWidget *parent) : TSearchWindow(parent) {}

TfrmTrovaClienti::~TfrmTrovaClienti() = default;

void TfrmTrovaClienti::build()
{
    setupList(
        {.caption = QStringLiteral(" Trova clienti in archivio"),
         .title = QStringLiteral("Riepilogo clienti"),
         .hint = QStringLiteral("Fare doppio clic sulla voce in elenco per richiamare la scheda")});
    // The path comes from TfrmClienti::ArchiveName each time it is needed, so the search reads the
    // same file as the customer card.
    setSource({&records::TRecCliente(), lists::CustomerLine(),
               [] { return env::ProgramFile(TfrmClienti::ArchiveName()); }});
    // Filters are set after the source, using the same customer record layout that setSource was
    // given.
    setupSearch({kFilters});
    // These are the four keywords the header names: the customer card, the booking card and the
    // two contract kinds.
    setKeywords({QStringLiteral("clienti"), QStringLiteral("prenotazioni"),
                 QStringLiteral("contratti_did_moto"), QStringLiteral("contratti_did_scooter")});
}

namespace pickers {

void OpenCustomerSearch(QWidget *owner, const QString &keyword, Target target)
{
    // The caller's keyword and the target are passed on unchanged.
    openWithKeyword<TfrmTrovaClienti>(owner, keyword, std::move(target));
}

} // namespace pickers
