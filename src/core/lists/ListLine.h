#pragma once

#include "core/lists/Order.h"
#include "core/records/FixedField.h"
#include "core/records/RecordLayout.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <span>
#include <vector>

namespace records {
class Record;
}

// The lines of the list windows: one line of fixed-width columns per record, drawn in a
// monospaced font so the columns of all lines stand under each other.
namespace lists {

// One column of a line, written as data in each window's table.
struct Column {
    enum Kind {
        Value,    // the trimmed field, filled with blanks and cut to `width`
        Joined,   // two trimmed fields and one blank between them, filled and cut to `width`
        Label,    // fixed text, as written
        Unpadded, // the trimmed field, neither filled nor cut (anywhere in the line)
    };
    Kind kind;
    const char *text;             // the field name, or the label's UTF-8 text
    const char *second = nullptr; // Joined: the second field
    int width = 0;
};

constexpr Column value(const char *field, int width)
{
    return {Column::Value, field, nullptr, width};
}
constexpr Column joined(const char *first, const char *second, int width)
{
    return {Column::Joined, first, second, width};
}
constexpr Column label(const char *utf8)
{
    return {Column::Label, utf8, nullptr, 0};
}
constexpr Column unpadded(const char *field)
{
    return {Column::Unpadded, field, nullptr, 0};
}

// The column rule: the first `width` characters of the trimmed value, then blanks up to `width`.
QString pad(const QString &value, int width);
// Two values trimmed and joined by one blank, then padded to `width`.
QString join(const QString &first, const QString &second, int width);

// A field's text as stored: the length byte (clipped to the width) and its Windows-1252 bytes,
// not trimmed. `record` must hold the whole record.
QString fieldText(records::FixedField field, QByteArrayView record);
// The field's stored bytes without the blanks and control bytes around them: the bytes that
// decode to the characters Trim removes (the code page keeps the codes 0 to 32 as they are).
QByteArrayView trimmedField(records::FixedField field, QByteArrayView record);

// Builds the line of one record from a table of columns. The fields are looked up once, so a
// pass over a whole archive decodes only the fields the line shows. Throws std::out_of_range
// for a field the layout lacks, std::invalid_argument for a label the code page cannot hold.
class LineBuilder {
public:
    LineBuilder(const records::RecordLayout &layout, std::span<const Column> columns);

    const records::RecordLayout &layout() const { return *m_layout; }
    QString build(QByteArrayView record) const;
    QString build(const records::Record &record) const;

    // The line as its Windows-1252 bytes, one per character, for passes that keep many lines
    // before they become text: written at `out`, which has room for longest() + kSlack bytes
    // (the columns are written in blocks that may run past the line's end). Returns the
    // length; build() is these bytes decoded.
    static constexpr int kSlack = 32;
    int longest() const { return m_longest; }
    // What orders these lines: every label before the first unpadded column lies at the same
    // place in every line and is left out.
    SortKey sortKey() const;
    int writeBytes(QByteArrayView record, char *out) const;

private:
    struct Part {
        Column::Kind kind;
        records::FixedField first, second;
        QByteArray label; // in the code page, followed by blanks up to a whole block
        int labelSize;
        int width;
    };
    const records::RecordLayout *m_layout;
    std::vector<Part> m_parts;
    int m_longest = 0; // the longest line the columns can give
};

// The line tables of the list windows.
std::span<const Column> CustomerLine(); // customer search: ends with `Note`
std::span<const Column> CallBackLine(); // call-back list: ends with `Questioni`
std::span<const Column> VehicleLine();
std::span<const Column> TariffLine();
std::span<const Column> BookingLine();        // booking search and booking import
std::span<const Column> PlannerVehicleLine(); // the planner chooser: seats before engine size

} // namespace lists
