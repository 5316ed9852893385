#include "customers/TrovaClienti.h"

#include "common/Pickers.h"
#include "core/env/Environment.h"
#include "core/records/RecordLayout.h"
#include "customers/Clienti.h"

namespace {

using Filter = TSearchWindow::Filter;
using pickers::Write;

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

constexpr Write kBooking[] = {
    {"txtCliente", "Cognome", "Nome"}, {"txtCodFisc", "CodFisc"}, {"txtRecapito", "Recapito"},
    {"txtTelCel", "TelCel"}, {"txtEmail", "Email"},
};

constexpr Write kContract[] = {
    {"txtCliente", "Cognome", "Nome"}, {"txtSesso", "Sesso"},
    {"txtIndirizzoRes", "IndirizzoRes"}, {"txtComuneRes", "ComuneRes"},
    {"txtProvRes", "ProvRes"}, {"txtCapRes", "CapRes"}, {"txtCodFisc", "CodFisc"},
    {"txtRecapito", "Recapito"}, {"txtDataNasc", "DataNasc"},
    {"txtComuneNasc", "ComuneNasc"}, {"txtProvNasc", "ProvNasc"}, {"txtTipoPat", "TipoPat"},
    {"txtNumPat", "NumPat"}, {"txtEnteRil", "EnteRil"}, {"txtDataRil", "DataRil"},
    {"txtDataSca", "DataSca"},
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
    setSource({&records::TRecCliente(), lists::CustomerLine(),
               [] { return env::ProgramFile(TfrmClienti::ArchiveName()); }});
    setupSearch({kFilters});
    setWriters(QList<Writer>{pickers::cardWriter(QStringLiteral("clienti"), pickers::Customers),
                             pickers::controlsWriter(QStringLiteral("prenotazioni"),
                                                     pickers::Bookings, kBooking)} +
               pickers::contractWriters(kContract));
}

namespace pickers {

void OpenCustomerSearch(QWidget *owner, const QString &keyword)
{
    openWithKeyword<TfrmTrovaClienti>(owner, keyword);
}

} // namespace pickers
