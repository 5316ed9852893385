#include "core/lists/ListLine.h"

#include "core/codec/Cp1252.h"
#include "core/records/Record.h"
#include "core/text/Text.h"

#include <algorithm>
#include <array>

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
        switch (c.kind) {
        case Column::Label:
            m_longest += int(p.label.size());
            break;
        case Column::Unpadded:
            m_longest += p.first.width;
            break;
        default:
            m_longest += c.width;
        }
        m_parts.push_back(p);
    }
}

namespace {

// Windows-1252 to UTF-16, one entry per byte.
const char16_t *decodeTable()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[std::size_t(b)] = cp1252::decodeChar(static_cast<unsigned char>(b)).unicode();
        return t;
    }();
    return table.data();
}

// A field's stored bytes without the blanks and control bytes around them, the bytes that
// decode to the characters Trim removes.
struct Bytes {
    const unsigned char *data;
    int size;
};

Bytes trimmedField(records::FixedField field, QByteArrayView record)
{
    const auto *p = reinterpret_cast<const unsigned char *>(record.constData()) + field.offset;
    int end = std::min(int(p[0]), field.width);
    ++p;
    int begin = 0;
    while (begin < end && p[begin] <= 32)
        ++begin;
    while (end > begin && p[end - 1] <= 32)
        --end;
    return {p + begin, end - begin};
}

char16_t *decodeInto(char16_t *out, Bytes bytes, int count)
{
    const char16_t *table = decodeTable();
    for (int i = 0; i < count; ++i)
        *out++ = table[bytes.data[i]];
    return out;
}

char16_t *blanks(char16_t *out, int count)
{
    return std::fill_n(out, count, u' ');
}

} // namespace

// The line is written straight into one buffer, with the same rules as pad() and join():
// building the lines of a whole archive is what a list spends its time on.
QString LineBuilder::build(QByteArrayView record) const
{
    QString line(m_longest, Qt::Uninitialized);
    char16_t *const start = reinterpret_cast<char16_t *>(line.data());
    char16_t *out = start;
    for (const Part &p : m_parts) {
        switch (p.kind) {
        case Column::Label:
            out = std::copy_n(reinterpret_cast<const char16_t *>(p.label.constData()),
                              p.label.size(), out);
            break;
        case Column::Value: {
            const Bytes v = trimmedField(p.first, record);
            const int n = std::min(v.size, p.width);
            out = blanks(decodeInto(out, v, n), p.width - n);
            break;
        }
        case Column::Joined: {
            // An empty first value leaves the joining blank at the column's start, as join().
            const Bytes a = trimmedField(p.first, record), b = trimmedField(p.second, record);
            int room = p.width;
            const int n = std::min(a.size, room);
            out = decodeInto(out, a, n);
            room -= n;
            if (room > 0) {
                *out++ = u' ';
                --room;
                const int m = std::min(b.size, room);
                out = decodeInto(out, b, m);
                room -= m;
            }
            out = blanks(out, room);
            break;
        }
        case Column::Unpadded: {
            const Bytes v = trimmedField(p.first, record);
            out = decodeInto(out, v, v.size);
            break;
        }
        }
    }
    line.truncate(out - start);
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
