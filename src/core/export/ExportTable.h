#pragma once

#include "core/records/FixedField.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace records {
class RecordLayout;
} // namespace records

namespace exporting {

class ArchiveHold;
class ByteCursor;
class RecordSource;

// A column's value, a function of the whole record: a field, two fields joined, a composed
// text (prefix + a + separator + b), or a computed text. Fields are read trimmed; the
// composed text stands as it is: a joined town and province "Milano " keeps its blank on
// screen, and the file trims it when the cell is written.
class ValueOf {
public:
    ValueOf() = default;
    ValueOf(QString prefix, records::FixedField a, QString separator, records::FixedField b = {});
    explicit ValueOf(std::function<QString(const QByteArray &)> computed);

    QString operator()(const QByteArray &record) const;
    // The value's Windows-1252 bytes, straight from the record's bytes (every byte of the
    // code page survives a round trip, so no text needs to be built).
    void appendBytes(QByteArray &out, const QByteArray &record) const;
    // A single field, alone: its stored bytes are the value.
    bool isField() const { return !m_computed && m_b.width == 0 && m_prefix.isEmpty(); }
    const records::FixedField &field() const { return m_a; }
    // The record's fields the value reads (none for a computed one).
    QList<records::FixedField> fields() const;

private:
    QString m_prefix, m_separator;
    QByteArray m_prefixBytes, m_separatorBytes;
    records::FixedField m_a, m_b; // width 0: no field
    std::function<QString(const QByteArray &)> m_computed;
};

ValueOf Field(const records::RecordLayout &layout, const char *field);
ValueOf Joined(const records::RecordLayout &layout, const char *a, const char *b);
ValueOf Composed(const records::RecordLayout &layout, const QString &prefix, const char *a,
                 const QString &separator, const char *b);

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

// The grid of an export window: column 0 "N." holds the running number, columns 1..n the
// values of the column table. Export windows show it through a model and write it, never the
// archive, so what the user typed into an editable cell is what reaches the file.
//
// The rows keep only their records' numbers; a cell's text is made from the archive when it is
// asked for (a grid of 20,000 x 26 texts would cost more than reading the archive), and the
// archive is read where it lies, never copied whole: a table of 200,000 customers keeps a few
// megabytes. Grid and file must still show one state of the archive: every read checks that
// the archive is as it was at the fill, and one that has changed since (another desk's save, a
// copy restored in its place) throws ArchiveChanged instead of mixing records of two states;
// the table is then filled again from the archive as it now is.
class ExportTable {
public:
    static constexpr int kDesignRows = 10;

    // Starts with the design rows, all cells empty.
    explicit ExportTable(QList<Column> columns);

    const QList<Column> &columns() const { return m_columns; }
    // Column 0 included.
    int columnCount() const { return int(m_columns.size()) + 1; }
    qsizetype rowCount() const { return qsizetype(m_rows.size()); }

    // A record that cannot be read shows empty; one of an archive no longer in the state the
    // table was filled from throws ArchiveChanged (records already read still show).
    QString cell(qsizetype row, int column) const;
    // What the user typed into a cell; the archive is never touched.
    void setCell(qsizetype row, int column, const QString &text);
    // The cell as the file holds it: trimmed, escaped, Windows-1252, inside its tags.
    void appendFileCell(QByteArray &out, qsizetype row, int column) const;
    // The row as the file holds it: "<tr>", its cells 1..n, "</tr>".
    void appendFileRow(ByteCursor &out, qsizetype row) const;
    // Every row as the file holds it ("<tr>", its cells 1..n, "</tr>"), in blocks of about
    // 1 MiB handed to write in order; the records are read afresh in bounded parts as the rows
    // go. An archive no longer in the state the table was filled from throws ArchiveChanged
    // (the rows written so far mix nothing, but are not the whole); one that can no longer be
    // read throws FileError.
    void writeFileRows(const std::function<void(const QByteArray &)> &write) const;
    // The archive the rows read is no longer in the state the table was filled from: the
    // table must be filled again before its rows are shown or written. False for a table that
    // reads no archive. FileError when the archive cannot be locked to tell.
    bool archiveChanged() const;

    // Keeps the archive the rows read in the state it is in now, under the shared lock, until
    // releaseArchive(): a fill meanwhile and the rows written after it are all of that state,
    // however often other desks save (their saves wait for the release, a few seconds at most
    // before they fail). Nothing for a table that reads no archive. ArchiveBusy when another
    // desk keeps the archive locked past the wait; FileError when it cannot be opened.
    void holdArchive();
    // Lets other desks save again; the rows read stay as read.
    void releaseArchive() const;

    // Empty rows, with no record behind them.
    void resetRows(qsizetype rows);
    // Takes the archive at path, as it stands now, as the one the table's rows show, and
    // returns how many whole records it holds (settled first, as every opening does, unless the
    // table holds it, which settled it already); every later read of them checks that the
    // archive is still in that state (ArchiveChanged otherwise). With records, the table is
    // left with no rows until addRecordRow (room is made for one a record); with none, it
    // keeps its rows and typed cells (the design rows; rows of an earlier fill give way to the
    // design rows). visit, when given, sees each record (0-based index, bytes) in file order,
    // read in bounded blocks under one lock. No ArchiveFile of this program may have the
    // archive open meanwhile. A file that cannot be settled or read throws FileError.
    qint64 openRecords(const QString &path, int recordSize,
                       const std::function<void(qint64, const QByteArray &)> &visit = {});
    // Room for `rows` rows to come.
    void reserveRows(qsizetype rows);
    // A row showing record `index` (0-based in the file) with `number` in column 0.
    qsizetype addRecordRow(qint64 index, qint64 number);
    // The record (0-based in the file) behind a row; -1 for none.
    qint64 recordIndex(qsizetype row) const { return m_rows[std::size_t(row)].record; }
    // The bytes of record `index`, valid until the table reads another one; ArchiveChanged or
    // FileError as for cell.
    QByteArray record(qint64 index) const;

    // A cell typed at the desk, with the record its row shows (-1: a design row).
    struct TypedCell {
        qint64 record = -1;
        qsizetype row = 0;
        int column = 0;
        QString text;
    };
    std::vector<TypedCell> typedCells() const;
    // Puts typed cells back after a fill: each on the row that shows its record now, a design
    // row's on the same row if that is still a design row. A cell whose record has no row any
    // more (an archive cut shorter, a summary that no longer takes it) goes with it.
    void retype(const std::vector<TypedCell> &cells);

    // Orders the rows by the text of one column in the order of the list windows (only the
    // letters A to Z folded, never the machine's locale), keeping the file order of equal
    // texts; every other column moves with its row.
    void SortGridByColumn(int column);
    // The same order, given the text of the key column for every row (a fill that has just
    // made the keys saves making them again).
    void sortRowsByKeys(const std::vector<QString> &keys);

    // A text of up to eight code units, folded as the list order folds them, as two numbers
    // whose order is the texts' order: a large sort on them needs no text at all. Shorter texts
    // are padded with zeros, so a text holding a zero unit has none.
    struct ShortKey {
        quint64 high = 0, low = 0;
        static std::optional<ShortKey> of(QStringView text);
    };
    // The same order, given every row's short key.
    void sortRowsByKeys(const std::vector<ShortKey> &keys);

    // Rows made as the records are visited and then ordered by a key of up to eight bytes
    // each, the first byte highest: addKeyedRow for each record taken, then orderKeyedRows.
    // Equal keys keep the order of adding, and column 0 numbers the rows 1.. in that order.
    // The rows and the sort's second block stay with the table from fill to fill, so a fill
    // after the first maps no fresh memory, and the first maps only those two blocks.
    void addKeyedRow(qint64 index, quint64 key);
    // byKeys false keeps the order of adding (the keys are then ignored).
    void orderKeyedRows(bool byKeys = true);

private:
    struct Row {
        qint64 record = -1; // none: a design row
        qint64 number = 0;  // column 0; 0 shows empty
    };
    void putFileCell(ByteCursor &out, qsizetype row, int column, const QByteArray &record) const;
    void putFileRow(ByteCursor &out, qsizetype row, const QByteArray &record) const;
    static void putValueCell(ByteCursor &out, const ValueOf &value, const QByteArray &record);
    static quint64 key(qsizetype row, int column) { return (quint64(row) << 16) | quint64(column); }
    void reorderRows(const std::vector<qsizetype> &order);
    void numberInAddedOrder();

    QList<Column> m_columns;
    std::vector<Row> m_rows;
    // The archive the rows read, shared by copies of the table.
    std::shared_ptr<const RecordSource> m_records;
    // Held from holdArchive() to releaseArchive(); letting go changes nothing the table shows.
    mutable std::shared_ptr<ArchiveHold> m_hold;
    QHash<quint64, QString> m_edits;
    // Kept from fill to fill: the keyed sort's second block, and the block the records are
    // read into when a fill visits them.
    std::vector<Row> m_spare;
    std::vector<char> m_block;
    // Where in a record the columns' fields begin, one place in every 64 bytes they may span.
    std::vector<int> m_fieldLines;
};

// The export grid fill: opens the archive at path (a missing one is created empty) and gives
// every record it holds one row in file order, column 0 = its 1-based number. An empty archive
// leaves the table as it is (the design rows). A file that cannot be opened or read throws
// FileError.
void FillFromArchive(ExportTable &table, const QString &path, const records::RecordLayout &layout);

} // namespace exporting
