#include "core/export/ExportTable.h"

#include "core/codec/Cp1252.h"
#include "core/export/Spreadsheet.h"
#include "core/lists/Order.h"
#include "core/records/ArchiveFile.h"
#include "core/records/RecordLayout.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace exporting {
namespace {

// The stored text of a field: its length byte, cut to the width, then the bytes.
QByteArrayView fieldBytes(const records::FixedField &f, const QByteArray &record)
{
    const char *d = record.constData() + f.offset;
    const int length = std::min(int(static_cast<unsigned char>(d[0])), f.width);
    return QByteArrayView(d + 1, length);
}

// Trimmed of codes 0 to 32, as every field is read.
QByteArrayView trimmed(QByteArrayView b)
{
    while (!b.isEmpty() && static_cast<unsigned char>(b.front()) <= 32)
        b = b.sliced(1);
    while (!b.isEmpty() && static_cast<unsigned char>(b.back()) <= 32)
        b.chop(1);
    return b;
}

} // namespace

ValueOf::ValueOf(QString prefix, records::FixedField a, QString separator, records::FixedField b)
    : m_prefix(std::move(prefix)), m_separator(std::move(separator)),
      m_prefixBytes(cp1252::encode(m_prefix)), m_separatorBytes(cp1252::encode(m_separator)),
      m_a(a), m_b(b)
{
}

ValueOf::ValueOf(std::function<QString(const QByteArray &)> computed)
    : m_computed(std::move(computed))
{
}

QString ValueOf::operator()(const QByteArray &record) const
{
    if (m_computed)
        return m_computed(record);
    QString out = m_prefix + m_a.load(record);
    if (m_b.width > 0)
        out += m_separator + m_b.load(record);
    return out;
}

void ValueOf::appendBytes(QByteArray &out, const QByteArray &record) const
{
    if (m_computed) {
        out += cp1252::encode(m_computed(record));
        return;
    }
    out += m_prefixBytes;
    out += trimmed(fieldBytes(m_a, record));
    if (m_b.width > 0) {
        out += m_separatorBytes;
        out += trimmed(fieldBytes(m_b, record));
    }
}

QList<records::FixedField> ValueOf::fields() const
{
    QList<records::FixedField> out;
    for (const records::FixedField &f : {m_a, m_b})
        if (!m_computed && f.width > 0)
            out.append(f);
    return out;
}

ValueOf Field(const records::RecordLayout &layout, const char *field)
{
    return ValueOf(QString(), layout.field(QString::fromLatin1(field)), QString());
}

ValueOf Composed(const records::RecordLayout &layout, const QString &prefix, const char *a,
                 const QString &separator, const char *b)
{
    return ValueOf(prefix, layout.field(QString::fromLatin1(a)), separator,
                   layout.field(QString::fromLatin1(b)));
}

ValueOf Joined(const records::RecordLayout &layout, const char *a, const char *b)
{
    return Composed(layout, QString(), a, QStringLiteral(" "), b);
}

ExportTable::ExportTable(QList<Column> columns) : m_columns(std::move(columns))
{
    resetRows(kDesignRows);
    // The length byte and the first bytes of each field: most stored texts are short.
    std::vector<std::pair<int, int>> spans;
    for (const Column &c : m_columns)
        for (const records::FixedField &f : c.value.fields())
            spans.emplace_back(f.offset, f.offset + 1 + std::min(f.width, 32));
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<int, int>> merged;
    for (const auto &[from, to] : spans) {
        if (!merged.empty() && from <= merged.back().second)
            merged.back().second = std::max(merged.back().second, to);
        else
            merged.emplace_back(from, to);
    }
    // Records lie at any alignment: a place every 64 bytes and the last byte reach every
    // cache line of a span.
    for (const auto &[from, to] : merged) {
        for (int at = from; at < to; at += 64)
            m_fieldLines.push_back(at);
        m_fieldLines.push_back(to - 1);
    }
}

QString ExportTable::cell(qsizetype row, int column) const
{
    if (auto it = m_edits.constFind(key(row, column)); it != m_edits.constEnd())
        return *it;
    const Row &r = m_rows[std::size_t(row)];
    if (column == 0)
        return r.number > 0 ? QString::number(r.number) : QString();
    if (r.record < 0)
        return {};
    return m_columns[column - 1].value(record(r.record));
}

void ExportTable::setCell(qsizetype row, int column, const QString &text)
{
    m_edits.insert(key(row, column), text);
}

void ExportTable::appendFileCell(QByteArray &out, qsizetype row, int column) const
{
    ByteCursor cursor(out);
    putFileCell(cursor, row, column);
}

void ExportTable::putFileCell(ByteCursor &out, qsizetype row, int column) const
{
    if (auto it = m_edits.constFind(key(row, column)); it != m_edits.constEnd()) {
        SpreadsheetWriter::AppendDataCell(out, cp1252::encode(*it));
        return;
    }
    const Row &r = m_rows[std::size_t(row)];
    if (column == 0 || r.record < 0) {
        SpreadsheetWriter::AppendDataCell(out, cell(row, column).toLatin1());
        return;
    }
    putValueCell(out, m_columns[column - 1].value, record(r.record));
}

void ExportTable::putValueCell(ByteCursor &out, const ValueOf &value, const QByteArray &record)
{
    if (value.isField()) {
        SpreadsheetWriter::AppendDataCell(out, fieldBytes(value.field(), record));
        return;
    }
    thread_local QByteArray raw;
    raw.resize(0);
    value.appendBytes(raw, record);
    SpreadsheetWriter::AppendDataCell(out, raw);
}

void ExportTable::appendFileRow(QByteArray &out, qsizetype row) const
{
    // The rows go out in order, and the fields of a large record lie far apart: asking for
    // those of a row a few places ahead lets memory deliver them while this one is written,
    // instead of waiting for each in turn.
    constexpr qsizetype kAhead = 4;
    if (row + kAhead < rowCount())
        if (const qint64 ahead = m_rows[std::size_t(row + kAhead)].record; ahead >= 0) {
            const char *bytes = record(ahead).constData();
            for (int line : m_fieldLines)
                __builtin_prefetch(bytes + line);
        }
    ByteCursor cursor(out);
    cursor.append("<tr>");
    const Row &r = m_rows[std::size_t(row)];
    if (r.record < 0 || !m_edits.isEmpty()) {
        for (int c = 1; c < columnCount(); ++c)
            putFileCell(cursor, row, c);
    } else {
        // The usual row: a record and no typed cell, so its bytes are found once.
        const QByteArray bytes = record(r.record);
        for (const Column &c : m_columns)
            putValueCell(cursor, c.value, bytes);
    }
    cursor.append("</tr>");
}

void ExportTable::resetRows(qsizetype rows)
{
    m_rows.assign(std::size_t(rows), Row());
    m_blocks.clear();
    m_recordSize = 0;
    m_edits.clear();
}

qint64 ExportTable::readRecords(const records::ArchiveFile &file,
                                const std::function<void(qint64, const QByteArray &)> &visit)
{
    // The earlier rows go first, so their memory serves the new ones. Blocks of about 4 MiB:
    // one read each, looked at while they are still in the cache.
    resetRows(0);
    const qint64 total = file.recordCount();
    const int size = file.recordSize();
    m_recordSize = size;
    m_perBlock = std::max<qint64>(1, (qint64(4) << 20) / size);
    for (qint64 first = 1; first <= total; first += m_perBlock) {
        const qint64 count = std::min(m_perBlock, total - first + 1);
        m_blocks.push_back(file.readRange(first, count));
        if (visit)
            for (qint64 i = 0; i < count; ++i)
                visit(first - 1 + i, record(first - 1 + i));
    }
    return total;
}

qsizetype ExportTable::addRecordRow(qint64 index, qint64 number)
{
    m_rows.push_back({index, number});
    return qsizetype(m_rows.size()) - 1;
}

QByteArray ExportTable::record(qint64 index) const
{
    const QByteArray &block = m_blocks[std::size_t(index / m_perBlock)];
    return QByteArray::fromRawData(block.constData() + (index % m_perBlock) * m_recordSize,
                                   m_recordSize);
}

void ExportTable::SortGridByColumn(int column)
{
    std::vector<QString> keys;
    keys.reserve(m_rows.size());
    for (qsizetype r = 0; r < rowCount(); ++r)
        keys.push_back(cell(r, column));
    sortRowsByKeys(keys);
}

namespace {

// The positions of the keys in the list windows' order (a to z taken as A to Z, then code unit
// by code unit, a text before the longer ones it begins), equal keys in their first order.
std::vector<qsizetype> stableOrder(const std::vector<QString> &keys)
{
    std::vector<qsizetype> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    const bool packable = std::all_of(keys.begin(), keys.end(), [](const QString &k) {
        return k.size() <= 8 && !k.contains(QChar(u'\0'));
    });
    if (!packable) {
        std::vector<QString> folded;
        folded.reserve(keys.size());
        for (const QString &k : keys)
            folded.push_back(lists::foldedKey(k));
        std::stable_sort(order.begin(), order.end(), [&](qsizetype x, qsizetype y) {
            return folded[std::size_t(x)] < folded[std::size_t(y)];
        });
        return order;
    }
    // Short keys (the pick-up keys are 8 digits) become two numbers whose order is theirs:
    // four folded code units each, the first ones highest, a shorter key padded with zeros.
    std::vector<std::pair<quint64, quint64>> packed;
    packed.reserve(keys.size());
    for (const QString &k : keys) {
        quint64 part[2] = {0, 0};
        for (qsizetype i = 0; i < 8; ++i)
            part[i / 4] =
                (part[i / 4] << 16) | (i < k.size() ? lists::foldedUnit(k.at(i).unicode()) : 0u);
        packed.emplace_back(part[0], part[1]);
    }
    std::stable_sort(order.begin(), order.end(), [&](qsizetype x, qsizetype y) {
        return packed[std::size_t(x)] < packed[std::size_t(y)];
    });
    return order;
}

} // namespace

void ExportTable::sortRowsByKeys(const std::vector<QString> &keys)
{
    const std::vector<qsizetype> order = stableOrder(keys);
    std::vector<Row> rows;
    rows.reserve(m_rows.size());
    QHash<quint64, QString> edits;
    for (qsizetype to = 0; to < qsizetype(order.size()); ++to) {
        const qsizetype from = order[std::size_t(to)];
        rows.push_back(m_rows[std::size_t(from)]);
        for (int c = 0; c < columnCount() && !m_edits.isEmpty(); ++c)
            if (auto it = m_edits.constFind(key(from, c)); it != m_edits.constEnd())
                edits.insert(key(to, c), *it);
    }
    m_rows = std::move(rows);
    m_edits = std::move(edits);
}

void FillFromArchive(ExportTable &table, const QString &path, const records::RecordLayout &layout)
{
    records::ArchiveFile file(path, layout);
    file.openOrCreate();
    const qint64 count = file.recordCount();
    if (count == 0) {
        file.close();
        return;
    }
    table.readRecords(file);
    file.close();
    for (qint64 n = 1; n <= count; ++n)
        table.addRecordRow(n - 1, n);
}

} // namespace exporting
