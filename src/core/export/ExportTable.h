#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

namespace records {
class RecordLayout;
}

namespace exporting {

// A column's value: a function of the whole record's bytes.
using ValueOf = std::function<QString(const QByteArray &record)>;

// One column of an export grid, as data: what the grid shows and what the file's header says.
struct Column {
    QString name;       // the grid column's object name, e.g. "colCliente"
    QString gridHeader; // header on screen
    int gridWidth = 0;  // width on screen
    bool readOnly = true;
    QString exportTitle; // header cell in the file
    int exportWidth = 0; // width in the file
    ValueOf value;
};

// Values built from record fields; each field is read trimmed. Composed gives
// prefix + a + separator + b as it stands: a joined town and province "Milano " keeps its
// blank on screen, and the file trims it when the cell is written.
ValueOf Field(const records::RecordLayout &layout, const char *field);
ValueOf Joined(const records::RecordLayout &layout, const char *a, const char *b);
ValueOf Composed(const records::RecordLayout &layout, const QString &prefix, const char *a,
                 const QString &separator, const char *b);

// The grid of an export window: column 0 "N." holds the running number, columns 1..n the
// values of the column table. Export windows show it through a model and write it, never the
// archive, so what the user typed into an editable cell is what reaches the file.
class ExportTable {
public:
    static constexpr int kDesignRows = 10;

    // Starts with the design rows, all cells empty.
    explicit ExportTable(QList<Column> columns);

    const QList<Column> &columns() const { return m_columns; }
    // Column 0 included.
    int columnCount() const { return int(m_columns.size()) + 1; }
    qsizetype rowCount() const { return m_rows; }

    const QString &cell(qsizetype row, int column) const { return m_cells[index(row, column)]; }
    QString &cell(qsizetype row, int column) { return m_cells[index(row, column)]; }
    const QString *row(qsizetype r) const { return m_cells.data() + index(r, 0); }

    // Empty rows.
    void resetRows(qsizetype rows);
    // Appends one empty row and returns its index.
    qsizetype appendRow();

    // Orders the rows by the text of one column in the order of the list windows (only the
    // letters A to Z folded, never the machine's locale), keeping the file order of equal
    // texts; every other column moves with its row.
    void SortGridByColumn(int column);

private:
    qsizetype index(qsizetype row, int column) const { return row * columnCount() + column; }

    QList<Column> m_columns;
    std::vector<QString> m_cells;
    qsizetype m_rows = 0;
};

// The export grid fill: opens the archive at path (a missing one is created empty) and gives
// every record one row in file order, column 0 = its 1-based number. An empty archive leaves
// the design rows, empty. A file that cannot be opened or read throws FileError.
void FillFromArchive(ExportTable &table, const QString &path, const records::RecordLayout &layout);

} // namespace exporting
