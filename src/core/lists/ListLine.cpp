/*
 * Turns one record's fixed fields into a list line of fixed-width columns. pad(), join() and
 * fieldText() work on decoded strings. LineBuilder looks the fields up once, writes each line
 * straight from the record's Windows-1252 bytes under the same cutting and padding rules, and
 * decodes only the finished line. The column tables at the end are what each list window hands to
 * LineBuilder, and sortKey() uses the same widths to find where the fixed labels lie.
 */
#include "core/lists/ListLine.h"

#include "core/codec/Cp1252.h"
#include "core/records/Record.h"
#include "core/text/Text.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace lists {

QString pad(const QString &value, int width)
{
    // The value is trimmed before it is cut: pad("  ab ", 4) gives "ab  ", and a longer value
    // loses its tail.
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
    // The first byte at the field's offset is its stored length. It is clipped to the width, so a
    // length byte above the width reads no further than the field's room.
    const int length =
        std::min(int(static_cast<unsigned char>(record.at(field.offset))), field.width);
    return cp1252::decode(record.constData() + field.offset + 1, length);
}

QByteArrayView trimmedField(records::FixedField field, QByteArrayView record)
{
    const char *p = record.constData() + field.offset;
    int end = std::min(int(static_cast<unsigned char>(p[0])), field.width);
    ++p;
    int begin = 0;
    // Bytes 0 to 32 are dropped at both ends, so an all-blank or empty field gives an empty view.
    while (begin < end && static_cast<unsigned char>(p[begin]) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(p[end - 1]) <= 32)
        --end;
    return QByteArrayView(p + begin, end - begin);
}

namespace {

// The columns are written in whole blocks, which a compiler turns into single moves: a block
// may run past the column's end, into the room of a column written after it or into the slack
// past the line. A field is read in blocks too where the record goes on far enough.
constexpr int kBlock = 16;
static_assert(LineBuilder::kSlack >= kBlock);

} // namespace

LineBuilder::LineBuilder(const records::RecordLayout &layout, std::span<const Column> columns)
    : m_layout(&layout)
{
    for (const Column &c : columns) {
        Part p{c.kind, {}, {}, {}, 0, c.width};
        if (c.kind == Column::Label) {
            const QString label = QString::fromUtf8(c.text);
            p.label = cp1252::encode(label);
            // A label that does not come back unchanged from the round trip through the code page
            // is refused.
            if (cp1252::decode(p.label) != label)
                throw std::invalid_argument("a list label outside the code page");
            p.labelSize = int(p.label.size());
            // The appended blanks let copyBlocks read whole blocks from the label without leaving
            // its buffer. Only labelSize bytes count toward the line.
            p.label.append(QByteArray(kBlock, ' '));
        } else {
            p.first = layout.field(QString::fromLatin1(c.text));
        }
        if (c.kind == Column::Joined)
            p.second = layout.field(QString::fromLatin1(c.second));
        switch (c.kind) {
        case Column::Label:
            m_longest += p.labelSize;
            break;
        case Column::Unpadded:
            // An unpadded column is never cut, so the longest it can add is the stored field's
            // full width.
            m_longest += p.first.width;
            break;
        default:
            m_longest += c.width;
        }
        m_parts.push_back(p);
    }
}

namespace {

char *copyBlocks(char *out, const char *from, int n, const char *end)
{
    // Blocks are used only when the source holds n + 15 bytes from `from`, so the last block's
    // read stays inside it. The write may run up to 15 bytes past out + n, into the caller's
    // slack. For n = 10, one 16-byte block is copied and out moves on by 10.
    if (end - from >= qsizetype(n + kBlock - 1)) {
        for (int i = 0; i < n; i += kBlock)
            std::memcpy(out + i, from + i, kBlock);
    } else {
        std::memcpy(out, from, std::size_t(n));
    }
    return out + n;
}

char *blanks(char *out, int n)
{
    static constexpr char kBlanks[kBlock + 1] = "                ";
    // Whole blocks of blanks are written, up to 15 bytes past out + n; n = 0 writes nothing.
    for (int i = 0; i < n; i += kBlock)
        std::memcpy(out + i, kBlanks, kBlock);
    return out + n;
}

} // namespace

// The same rules as pad() and join(), on the stored bytes: building the lines of a whole
// archive is what a list spends its time on.
int LineBuilder::writeBytes(QByteArrayView record, char *const start) const
{
    const char *const end = record.constData() + record.size();
    char *out = start;
    for (const Part &p : m_parts) {
        switch (p.kind) {
        case Column::Label:
            out = copyBlocks(out, p.label.constData(), p.labelSize,
                             p.label.constData() + p.label.size());
            break;
        case Column::Value: {
            const QByteArrayView v = trimmedField(p.first, record);
            const int n = std::min(int(v.size()), p.width);
            out = blanks(copyBlocks(out, v.data(), n, end), p.width - n);
            break;
        }
        case Column::Joined: {
            // An empty first value leaves the joining blank at the column's start, as join().
            const QByteArrayView a = trimmedField(p.first, record),
                                 b = trimmedField(p.second, record);
            int room = p.width;
            const int n = std::min(int(a.size()), room);
            out = copyBlocks(out, a.data(), n, end);
            room -= n;
            // Trace: width 30, first "FIAT", second "PANDA" gives 4 bytes, a blank, 5 bytes, then
            // 20 blanks. A first value that fills the column leaves no room, so neither the blank
            // nor the second value is written.
            if (room > 0) {
                *out++ = ' ';
                --room;
                const int m = std::min(int(b.size()), room);
                out = copyBlocks(out, b.data(), m, end);
                room -= m;
            }
            out = blanks(out, room);
            break;
        }
        case Column::Unpadded: {
            const QByteArrayView v = trimmedField(p.first, record);
            out = copyBlocks(out, v.data(), int(v.size()), end);
            break;
        }
        }
    }
    // Anything the block writes left past out lies outside the returned length and is never
    // decoded.
    return int(out - start);
}

SortKey LineBuilder::sortKey() const
{
    std::vector<SortKey::Stretch> labels;
    qsizetype at = 0;
    for (const Part &p : m_parts) {
        // After the first unpadded column, positions depend on each record's field length, so no
        // later label is known to lie at a fixed place.
        if (p.kind == Column::Unpadded)
            break;
        if (p.kind == Column::Label) {
            // For the customer table this gives labels at 30 (7 bytes), 53 (7), 76 (11) and 97
            // (2).
            labels.push_back({at, p.labelSize});
            at += p.labelSize;
        } else {
            at += p.width;
        }
    }
    return SortKey(labels);
}

QString LineBuilder::build(QByteArrayView record) const
{
    // The buffer is sized for the longest line plus the slack the block writes need; lines up to
    // 512 bytes stay on the stack.
    QVarLengthArray<char, 512> bytes(m_longest + kSlack);
    return cp1252::decode(bytes.data(), writeBytes(record, bytes.data()));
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
// DataRic is unpadded in mid-line, so the booking key leaves out only the labels before it, the
// last of them being "  A: ".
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
