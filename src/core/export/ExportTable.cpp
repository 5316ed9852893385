#include "core/export/ExportTable.h"

#include "core/lists/Order.h"
#include "core/records/ArchiveFile.h"
#include "core/records/RecordLayout.h"

#include <algorithm>
#include <numeric>

namespace exporting {

ValueOf Field(const records::RecordLayout &layout, const char *field)
{
    const records::FixedField f = layout.field(QString::fromLatin1(field));
    return [f](const QByteArray &record) { return f.load(record); };
}

ValueOf Composed(const records::RecordLayout &layout, const QString &prefix, const char *a,
                 const QString &separator, const char *b)
{
    const records::FixedField fa = layout.field(QString::fromLatin1(a));
    const records::FixedField fb = layout.field(QString::fromLatin1(b));
    return [=](const QByteArray &record) {
        return prefix + fa.load(record) + separator + fb.load(record);
    };
}

ValueOf Joined(const records::RecordLayout &layout, const char *a, const char *b)
{
    return Composed(layout, QString(), a, QStringLiteral(" "), b);
}

ExportTable::ExportTable(QList<Column> columns) : m_columns(std::move(columns))
{
    resetRows(kDesignRows);
}

void ExportTable::resetRows(qsizetype rows)
{
    m_rows = rows;
    m_cells.assign(std::size_t(rows * columnCount()), QString());
}

qsizetype ExportTable::appendRow()
{
    m_cells.resize(m_cells.size() + std::size_t(columnCount()));
    return m_rows++;
}

void ExportTable::SortGridByColumn(int column)
{
    // The rows' keys sort as the lines of every list window do.
    std::vector<qsizetype> order(static_cast<std::size_t>(m_rows));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype x, qsizetype y) {
        return lists::compareLines(cell(x, column), cell(y, column)) < 0;
    });
    std::vector<QString> sorted;
    sorted.reserve(m_cells.size());
    for (qsizetype from : order)
        for (int c = 0; c < columnCount(); ++c)
            sorted.push_back(std::move(m_cells[index(from, c)]));
    m_cells = std::move(sorted);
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
    table.resetRows(count);
    const QList<Column> &columns = table.columns();
    file.forEachRecord([&](qint64 n, QByteArrayView bytes) {
        const QByteArray record = QByteArray::fromRawData(bytes.data(), bytes.size());
        const qsizetype r = n - 1;
        table.cell(r, 0) = QString::number(n);
        for (int c = 0; c < columns.size(); ++c)
            table.cell(r, c + 1) = columns[c].value(record);
    });
    file.close();
}

} // namespace exporting
