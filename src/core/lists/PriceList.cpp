/*
 * Lays out a price-list line as fixed columns and filters records by their "Listino" text;
 * PriceListAccept looks the field up once and hands back a predicate that applies InPriceList to
 * each raw record.
 */
#include "core/lists/PriceList.h"

#include "core/records/RecordLayout.h"
#include "core/text/Text.h"

namespace lists {
namespace {

// clang-format off
constexpr Column kPriceList[] = {
    value("DescList", 55), label("  Tariffa "), value("Tariffa", 14), label("  "),
    value("Veicolo", 20), label("  Cl. "), value("Classe", 12), label("  Posti: "),
    value("Posti", 4), label("  Prezzo: \u20ac "), unpadded("PrezzoList"),
};
// clang-format on

} // namespace

std::span<const Column> PriceListLine()
{
    return kPriceList;
}

// A blank filter passes everything; otherwise a non-blank listino must contain the filter, case
// folded, so "est" passes "Estate".
bool InPriceList(const QString &filter, const QString &listino)
{
    if (text::Trim(filter).isEmpty())
        return true;
    return !text::Trim(listino).isEmpty() &&
           text::LowerCase(listino).contains(text::LowerCase(filter));
}

Accept PriceListAccept(const QString &filter)
{
    // A blank filter yields an empty Accept instead of a predicate.
    if (text::Trim(filter).isEmpty())
        return {};
    const records::FixedField field = records::TRecTariffa().field(u"Listino");
    return [field, filter](QByteArrayView record) {
        return InPriceList(filter, fieldText(field, record));
    };
}

} // namespace lists
