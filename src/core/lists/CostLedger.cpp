/*
 * Reads one vehicle's cost file into list lines and totals its amounts in the same pass, and
 * formats that total for the ledger. The per-record test given to collect() both decides which
 * costs are listed and adds each readable amount to the sum it captures.
 */
#include "core/lists/CostLedger.h"

#include "core/lists/Search.h"
#include "core/records/RecordLayout.h"
#include "core/text/Text.h"

namespace lists {
namespace {

// clang-format off
constexpr Column kCost[] = {
    label("Data: "), value("Data", 10), label("   Da: "), value("Pagatore", 26),
    label("   A: "), value("Beneficiario", 26), label("  Causale: "), value("Causale", 40),
    label("  Costo: \u20ac "), unpadded("Importo"),
};
// clang-format on

} // namespace

std::span<const Column> CostLine()
{
    return kCost;
}

QString CostFileName(const QString &vehicleNumber)
{
    return QStringLiteral("Costi_Veicolo_") + text::Trim(vehicleNumber) + QStringLiteral(".pro");
}

CostLedger ReadCostLedger(const QString &path)
{
    const records::RecordLayout &layout = records::TRecCosto();
    const records::FixedField amount = layout.field(u"Importo");
    CostLedger ledger;
    // The lambda captures ledger by reference, so sum and unreadable are filled in while collect()
    // builds the entries.
    ledger.entries = collect(path, LineBuilder(layout, CostLine()), [&](QByteArrayView record) {
        const QString text = text::Trim(fieldText(amount, record));
        if (text.isEmpty())
            return false;
        if (const auto v = text::ParseAmount(text))
            ledger.sum += *v;
        else
            ledger.unreadable = true;
        return true;
    });
    return ledger;
}

QString CostTotalText(double sum)
{
    const double rounded = text::RoundDecimals(sum, 2);
    QString t = text::FormatNumber(rounded);
    // Past 15 digits the general form turns to an exponent, which no desk can read as money.
    if (t.contains(u'E'))
        t = QString::number(rounded, 'f', 2).replace(u'.', u',');
    // Worked: a sum of 30.3 formatted with one decimal ends in ",3", so a 0 is added to give
    // "30,30"; a whole 1000 has no comma and gets ",00".
    if (!t.contains(u','))
        t += QStringLiteral(",00");
    else if (t.size() >= 2 && t.at(t.size() - 2) == u',')
        t += u'0';
    return QStringLiteral("\u20ac ") + t;
}

} // namespace lists
