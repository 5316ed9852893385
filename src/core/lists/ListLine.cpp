#include "core/lists/ListLine.h"

#include "core/codec/Cp1252.h"
#include "core/records/Record.h"
#include "core/text/Text.h"

#include <algorithm>

namespace lists {

QString pad(const QString &value, int width)
{
    return text::Trim(value).left(width).leftJustified(width, QLatin1Char(' '));
}

QString join(const QString &first, const QString &second, int width)
{
    // Not trimmed again: an empty first value leaves the joining blank at the column's start.
    return (text::Trim(first) + QLatin1Char(' ') + text::Trim(second))
        .left(width)
        .leftJustified(width, QLatin1Char(' '));
}

QString fieldText(records::FixedField field, QByteArrayView record)
{
    const int length =
        std::min(int(static_cast<unsigned char>(record.at(field.offset))), field.width);
    return cp1252::decode(record.constData() + field.offset + 1, length);
}

LineBuilder::LineBuilder(const records::RecordLayout &layout, std::span<const Column> columns)
    : m_layout(&layout)
{
    for (const Column &c : columns) {
        Part p{c.kind, {}, {}, {}, c.width};
        if (c.kind == Column::Label)
            p.label = QString::fromUtf8(c.text);
        else
            p.first = layout.field(QString::fromLatin1(c.text));
        if (c.kind == Column::Joined)
            p.second = layout.field(QString::fromLatin1(c.second));
        m_typicalLength += c.kind == Column::Label ? int(p.label.size()) : std::max(c.width, 16);
        m_parts.push_back(p);
    }
}

QString LineBuilder::build(QByteArrayView record) const
{
    QString line;
    line.reserve(m_typicalLength);
    for (const Part &p : m_parts) {
        switch (p.kind) {
        case Column::Label:
            line += p.label;
            break;
        case Column::Value:
            line += pad(fieldText(p.first, record), p.width);
            break;
        case Column::Joined:
            line += join(fieldText(p.first, record), fieldText(p.second, record), p.width);
            break;
        case Column::Unpadded:
            line += text::Trim(fieldText(p.first, record));
            break;
        }
    }
    return line;
}

QString LineBuilder::build(const records::Record &record) const
{
    return build(QByteArrayView(record.bytes()));
}

namespace {

// clang-format off
constexpr Column kCustomer[] = {
    joined("Cognome", "Nome", 30), label("  Tel. "), value("Recapito", 16),
    label("  C.F. "), value("CodFisc", 16), label("  Patente: "), value("TipoPat", 10),
    label("  "), unpadded("Note"),
};
constexpr Column kCallBack[] = {
    joined("Cognome", "Nome", 30), label("  Tel. "), value("Recapito", 16),
    label("  C.F. "), value("CodFisc", 16), label("  Patente: "), value("TipoPat", 10),
    label("  "), unpadded("Questioni"),
};
constexpr Column kVehicle[] = {
    value("Tipo", 20), label("  "), joined("Marca", "Modello", 30), label("  Targa: "),
    value("Targa", 12), label("  Titolare: "), value("Proprietario", 30), label("  Anno: "),
    value("Anno", 10), label("  Km: "), unpadded("Chilometri"),
};
constexpr Column kTariff[] = {
    value("Codice", 20), label("  Tariffa "), value("Tariffa", 14), label("  "),
    value("Descrizione", 35), label("  "), value("Veicolo", 25), label("  Cl. "),
    value("Classe", 12), label("  Posti: "), value("Posti", 5), label("  \u20ac "),
    unpadded("Importo"),
};
constexpr Column kBooking[] = {
    joined("Marca", "Modello", 26), label("  Targa: "), value("Targa", 12), label("  "),
    value("Cliente", 25), label("  Tel. "), value("Recapito", 15), label("  Da: "),
    value("DataRit", 10), label("  Ore: "), value("OraRit", 5), label("  A: "),
    unpadded("DataRic"), label("  Ore: "), value("OraRic", 5),
};
constexpr Column kPlannerVehicle[] = {
    value("Tipo", 20), label("  "), joined("Marca", "Modello", 30), label("  Targa: "),
    value("Targa", 14), label("  Posti: "), value("Posti", 12), label("  Cil. "),
    unpadded("Cilindrata"),
};
// clang-format on

} // namespace

std::span<const Column> CustomerLine()
{
    return kCustomer;
}
std::span<const Column> CallBackLine()
{
    return kCallBack;
}
std::span<const Column> VehicleLine()
{
    return kVehicle;
}
std::span<const Column> TariffLine()
{
    return kTariff;
}
std::span<const Column> BookingLine()
{
    return kBooking;
}
std::span<const Column> PlannerVehicleLine()
{
    return kPlannerVehicle;
}

} // namespace lists
