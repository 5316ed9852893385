#include "core/lists/ListLine.h"

#include "core/codec/Cp1252.h"
#include "core/records/Record.h"
#include "core/text/Text.h"

#include <algorithm>
#include <vector>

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

namespace {

// Windows-1252 to UTF-16, as a table: a pass over an archive decodes millions of bytes.
struct DecodeTable {
    char16_t at[256];
    DecodeTable()
    {
        for (int b = 0; b < 256; ++b)
            at[b] = cp1252::decodeChar(static_cast<unsigned char>(b)).unicode();
    }
};

const DecodeTable &decodeTable()
{
    static const DecodeTable table;
    return table;
}

// The stored bytes of a field without its leading and trailing codes 0 to 32: a byte is at
// most 32 exactly when the character it decodes to is, so trimming the bytes trims the text.
struct Bytes {
    const unsigned char *begin;
    const unsigned char *end;
};

Bytes trimmedBytes(records::FixedField field, QByteArrayView record)
{
    const auto *d = reinterpret_cast<const unsigned char *>(record.constData()) + field.offset;
    const int length = std::min(int(d[0]), field.width);
    Bytes b{d + 1, d + 1 + length};
    while (b.begin < b.end && b.begin[0] <= 32)
        ++b.begin;
    while (b.end > b.begin && b.end[-1] <= 32)
        --b.end;
    return b;
}

// Writes at most `room` decoded characters of the bytes; returns the end of what it wrote.
char16_t *put(char16_t *out, Bytes b, qsizetype room)
{
    const DecodeTable &table = decodeTable();
    const qsizetype n = std::min<qsizetype>(b.end - b.begin, room);
    for (qsizetype i = 0; i < n; ++i)
        out[i] = table.at[b.begin[i]];
    return out + n;
}

char16_t *blanks(char16_t *out, char16_t *until)
{
    while (out < until)
        *out++ = u' ';
    return out;
}

} // namespace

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
            m_maxLength += int(p.label.size());
            break;
        case Column::Value:
        case Column::Joined:
            m_maxLength += std::max(c.width, 0);
            break;
        case Column::Unpadded:
            m_maxLength += p.first.width;
            break;
        }
        m_parts.push_back(p);
    }
}

// The column rules of pad() and join(), written straight into one buffer: a line costs one
// allocation however many columns it has.
QString LineBuilder::build(QByteArrayView record) const
{
    thread_local std::vector<char16_t> scratch;
    if (scratch.size() < std::size_t(m_maxLength) + 1)
        scratch.resize(std::size_t(m_maxLength) + 1);
    char16_t *out = scratch.data();
    for (const Part &p : m_parts) {
        switch (p.kind) {
        case Column::Label:
            std::copy_n(reinterpret_cast<const char16_t *>(p.label.constData()), p.label.size(),
                        out);
            out += p.label.size();
            break;
        case Column::Value: {
            const qsizetype width = std::max(p.width, 0);
            char16_t *end = out + width;
            out = blanks(put(out, trimmedBytes(p.first, record), width), end);
            break;
        }
        case Column::Joined: {
            const qsizetype width = std::max(p.width, 0);
            char16_t *end = out + width;
            out = put(out, trimmedBytes(p.first, record), width);
            if (out < end)
                *out++ = u' ';
            out = blanks(put(out, trimmedBytes(p.second, record), end - out), end);
            break;
        }
        case Column::Unpadded:
            out = put(out, trimmedBytes(p.first, record), p.first.width);
            break;
        }
    }
    return QString(reinterpret_cast<const QChar *>(scratch.data()), out - scratch.data());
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
