#include "contracts/TrovaContratti_DID.h"

#include "common/Pickers.h"
#include "core/env/Environment.h"
#include "core/records/RecordLayout.h"

#include <QLineEdit>
#include <QShowEvent>

namespace {

using Filter = TSearchWindow::Filter;

// clang-format off
constexpr Filter kFilters[] = {
    {"DataInizio", "Data inizio (gg/mm/aaaa):", "effCampo01", 0, 0, 1, "lblCampo01"},
    {"Data", "Data stipula (gg/mm/aaaa):", "effCampo02", 0, 1, 1, "lblCampo02"},
    {"Cliente", "Cliente:", "effCampo09", 1, 0, 1, "lblCampo09"},
    {"CodFisc", "Codice fiscale:", "effCampo10", 1, 1, 1, "lblCampo10"},
    {"Impianti", "Accessori forniti al cliente:", "effCampo05", 2, 0, 1, "lblCampo05"},
    {"Tariffa", "Tipologia tariffa:", "effCampo06", 2, 1, 1, "lblCampo06"},
    {"Marca", "Marca e modello veicolo:", "effCampo07", 3, 0, 1, "lblCampo07"},
    {"Targa", "Targa:", "effCampo08", 3, 1, 1, "lblCampo08"},
    {"Difetti", "Difetti veicolo al rientro:", "effCampo03", 4, 0, 1, "lblCampo03"},
    {"Note", "Note:", "effCampo04", 4, 1, 1, "lblCampo04"},
};
// clang-format on

TListWindow::Source contractSource(const contracts::Variant &variant)
{
    return {&records::TRecContratto(), contracts::ContractListLine(),
            [&variant] { return env::ProgramFile(QLatin1String(variant.archiveName)); }};
}

// The contract window's own card load: every field, the check box, the attachments and the
// record number, so that Salva updates the very record picked.
TListWindow::Writer contractWriter(const contracts::Variant &variant, const QString &keyword)
{
    return {keyword, [place = variant.windowPlace](const records::Record &r, qint64 n) {
                pickers::loadCard(place, r, n);
            }};
}

} // namespace

TfrmTrovaContratti_DID::TfrmTrovaContratti_DID(const contracts::Variant &variant, QWidget *parent)
    : TSearchWindow(parent), m_variant(variant)
{
}

TfrmTrovaContratti_DID::~TfrmTrovaContratti_DID() = default;

void TfrmTrovaContratti_DID::build()
{
    setupList({.caption = QString::fromUtf8(m_variant.searchCaption),
               .title = QString::fromUtf8(m_variant.searchTitle),
               .hint = QStringLiteral(
                   "Per richiamare i dati di una scheda, selezionarla con un doppio clic.")});
    setSource(contractSource(m_variant));
    setupSearch({.filters = kFilters, .sidePicture = QString::fromUtf8(m_variant.sidePicture)});
    setWriters({contractWriter(m_variant, QLatin1String(m_variant.callerKeyword))});
}

TfrmDaSaldare_DID::TfrmDaSaldare_DID(const contracts::Variant &variant, QWidget *parent)
    : TListWindow(parent), m_variant(variant)
{
}

TfrmDaSaldare_DID::~TfrmDaSaldare_DID() = default;

void TfrmDaSaldare_DID::build()
{
    setupList(
        {.caption = QString::fromUtf8(m_variant.unpaidCaption),
         .title = QString::fromUtf8(m_variant.unpaidTitle),
         .hint = QStringLiteral("Fare doppio clic su una voce in elenco per richiamare la scheda"),
         .countLine = false});
    setSource(contractSource(m_variant));
    setWriters({contractWriter(m_variant, QString())});
}

void TfrmDaSaldare_DID::showEvent(QShowEvent *e)
{
    TListWindow::showEvent(e);
    if (e->spontaneous())
        return;
    fillFromArchive(contracts::IsUnpaid);
    txtTrova()->setFocus(Qt::OtherFocusReason);
}
