/*
 * Holds the fixed data behind the two contract variants, moto and scooter, and the helpers built
 * on it. Each variant is a constant Variant record returned by reference. The same namespace also
 * supplies the archive list-line columns, the searchable field names, the unpaid test on raw
 * record bytes, the standing data kept in one settings-file section, and a slice of the launcher's
 * help. The standing data goes through kStanding: its order decides both the list ReadStandingData
 * returns and the list WriteStandingData expects.
 */
#include "core/contracts/Contratti.h"

#include "core/help/HelpTexts.h"
#include "core/ini/IniFile.h"
#include "core/lists/ListLine.h"
#include "core/records/RecordLayout.h"
#include "core/text/Text.h"

namespace contracts {

namespace {

// clang-format off
const Variant kMoto{Kind::Moto, "Contratti_DID_Moto.pro", " Velarion - Contratti D.I.D. Moto",
                    "contratti_did_moto", "did_moto_data", "did_moto_datainizio",
                    "did_moto_datafine", ":/img/ico_cliente.svg", ":/img/ico_moto.svg", 0, 0,
                    "Contratto DID Moto", "CONTRATTO DI NOLEGGIO MOTOCICLO SENZA CONDUCENTE",
                    "Il presente contratto di noleggio motociclo senza conducente è composto da "
                    "due pagine. Le condizioni contrattuali riportate sul retro costituiscono "
                    "parte integrante del documento.",
                    "Scheda Verifica Stato Motociclo", " Stampa Contratto D.I.D. Moto",
                    "Stampa Contratto D.I.D. Moto (fronte)",
" Trova contratti D.I.D. moto in archivio", "Riepilogo contratti D.I.D. moto",
                    ":/img/ico_moto.svg", " Riepilogo contratti D.I.D. moto da saldare",
                    "Riepilogo contratti D.I.D. moto da saldare",
                    " Esporta archivio contratti D.I.D. moto in Excel", "Contratti_DID_Moto.xls",
                    "Riepilogo Contratti DID Moto",
                    "Esportazione archivio contratti D.I.D. moto in Excel",
                    "i contratti D.I.D. moto stipulati in un anno solare",
                    ":/img/scheda_moto_destro.svg", ":/img/scheda_moto_sinistro.svg"};
const Variant kScooter{Kind::Scooter, "Contratti_DID_Scooter.pro",
                       " Velarion - Contratti D.I.D. Scooter", "contratti_did_scooter",
                       "did_scooter_data", "did_scooter_datainizio", "did_scooter_datafine",
                       ":/img/ico_cliente_scooter.svg", ":/img/ico_scooter.svg", 12,
                       22, "Contratto DID Scooter",
                       "CONTRATTO DI NOLEGGIO SCOOTER SENZA CONDUCENTE",
                       "Il presente contratto di noleggio scooter senza conducente è composto da "
                       "due pagine. Le condizioni contrattuali riportate sul retro costituiscono "
                       "parte integrante del documento.",
                       "Scheda Verifica Stato Scooter", " Stampa Contratto D.I.D. Scooter",
                       "Stampa Contratto D.I.D. Scooter (fronte)",
" Trova contratti D.I.D. scooter in archivio",
                       "Riepilogo contratti D.I.D. scooter", ":/img/ico_scooter.svg",
                       " Riepilogo contratti D.I.D. scooter da saldare",
                       "Riepilogo contratti D.I.D. scooter da saldare",
                       " Esporta archivio contratti D.I.D. scooter in Excel",
                       "Contratti_DID_Scooter.xls", "Riepilogo Contratti DID Scooter",
                       "Esportazione archivio contratti D.I.D. scooter in Excel",
                       "i contratti D.I.D. scooter stipulati in un anno solare",
                       ":/img/scheda_scooter_destro.svg", ":/img/scheda_scooter_sinistro.svg"};

// Each entry's key is the name it is stored under in the settings section. The array's order is
// the index order shared by StandingKeys, ReadStandingData and WriteStandingData, so reordering
// entries shifts which value lands under which key.
const StandingKey kStanding[] = {
    {"Ditta Rigo 1", "txtDitta"},
    {"Ditta Rigo 2", "txtNumContratto"},
    {"Luogo", "txtLuogo"},
    {"Sede Ritiro", "txtSedeRit"},
    {"Sede Riconsegna", "txtSedeRic"},
    {"Foro", "txtForo"},
    {"Polizze", "txtAssicurazioni"},
    {"Titolare Privacy", "txtPrivacy"},
};
// clang-format on

using lists::label;
using lists::unpadded;
using lists::value;

// Columns of one archive list line, in order: value columns name a record field with a width,
// labels are literal text between them, and the total comes last, unpadded.
constexpr lists::Column kLine[] = {
    value("Cliente", 26),    label("  Tel. "),   value("Recapito", 16), label("  Mezzo: "),
    value("Marca", 26),      label("  Targa: "), value("Targa", 10),    label("  Dal: "),
    value("DataInizio", 10), label("  Al: "),    value("DataFine", 10), label("  Tot. \u20ac "),
    unpadded("Totale"),
};

// Record field names offered for searching; SearchFields returns them in this order.
const char *const kSearchFields[] = {"DataInizio", "Data",  "Cliente", "CodFisc", "Impianti",
                                     "Tariffa",    "Marca", "Targa",   "Difetti", "Note"};

// Where the contracts' topic stands in the launcher's tour of the product.
constexpr int kHelpFirst = 50;
// Together with kHelpFirst this picks launcher paragraphs 50 through 59.
constexpr int kHelpCount = 10;

} // namespace

const Variant &Moto()
{
    return kMoto;
}

const Variant &Scooter()
{
    return kScooter;
}

const Variant &VariantOf(Kind kind)
{
    // Any Kind other than Moto yields the scooter variant.
    return kind == Kind::Moto ? kMoto : kScooter;
}

int RentalDays(const QDate &start, const QDate &end)
{
    const qint64 days = start.daysTo(end);
    // A same-day rental counts as one day; otherwise the count is the plain day difference, e.g.
    // start on the 1st and end on the 4th gives 3, not 4.
    return days == 0 ? 1 : int(days);
}

std::span<const lists::Column> ContractListLine()
{
    return kLine;
}

QStringList SearchFields()
{
    QStringList out;
    for (const char *f : kSearchFields)
        out << QLatin1String(f);
    return out;
}

bool IsUnpaid(QByteArrayView record)
{
    // Looked up by name once, on the first call, and reused for every later record.
    static const records::FixedField flag = records::TRecContratto().field(u"DaSaldare");
    // Only the trimmed text exactly equal to "Sì" marks a contract unpaid; any other value,
    // including empty, counts as paid.
    return text::Trim(lists::fieldText(flag, record)) == QStringLiteral("S\u00ec");
}

QString SettingsFileName()
{
    return QStringLiteral("Velarion.ini");
}

QString SettingsSection()
{
    return QStringLiteral("Contratti DID");
}

QList<StandingKey> StandingKeys()
{
    // Copies the whole array, so callers get all keys in kStanding order.
    return QList<StandingKey>(std::begin(kStanding), std::end(kStanding));
}

QStringList ReadStandingData(const QString &path)
{
    QStringList out;
    // One value per key, read from the same section, so out[i] belongs to kStanding[i].
    for (const StandingKey &k : kStanding)
        out << ini::ReadString(path, SettingsSection(), QLatin1String(k.key));
    return out;
}

void WriteStandingData(const QString &path, const QStringList &values)
{
    QList<QPair<QString, QString>> entries;
    // Values are matched by index to kStanding. Missing trailing values are written as empty
    // strings, and values beyond the key count are ignored. Each value is trimmed before writing.
    for (qsizetype i = 0; i < qsizetype(std::size(kStanding)); ++i)
        entries.append({QLatin1String(kStanding[i].key),
                        text::Trim(i < values.size() ? values.at(i) : QString())});
    // All entries go out in one call, in kStanding order.
    ini::WriteStrings(path, SettingsSection(), entries);
}

QString HelpTitle()
{
    return QStringLiteral("App Contratti D.I.D. Moto e Scooter");
}

QStringList HelpParagraphs()
{
    // QList::mid returns fewer than ten paragraphs, or none, when the launcher list is shorter
    // than 60.
    return help::LauncherParagraphs().mid(kHelpFirst, kHelpCount);
}

} // namespace contracts
