#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstring>

class QIODevice;

namespace exporting {

class ExportTable;

// Appends bytes to a QByteArray through a plain pointer: a writer asks for the room it may
// need at most, writes, and the array takes the length written when the cursor goes (while it
// lives, the array is written only through it). An export writes millions of short pieces;
// appending each one to the array would cost more than the bytes themselves.
class ByteCursor {
public:
    explicit ByteCursor(QByteArray &out);
    ~ByteCursor();
    ByteCursor(const ByteCursor &) = delete;
    ByteCursor &operator=(const ByteCursor &) = delete;

    // Makes room for at least n more bytes; the pointer stays valid until the next call.
    char *room(qsizetype n)
    {
        if (m_end - m_at < n)
            grow(n);
        return m_at;
    }
    // The room asked for has been filled up to `end`.
    void advance(char *end) { m_at = end; }
    // The array's length so far, the bytes written through the cursor included.
    qsizetype size() const { return m_at - m_out.constData(); }
    void append(QByteArrayView bytes)
    {
        char *at = room(bytes.size());
        std::memcpy(at, bytes.data(), std::size_t(bytes.size()));
        m_at = at + bytes.size();
    }

private:
    void grow(qsizetype n);

    QByteArray &m_out;
    char *m_at;
    char *m_end;
};

// One cell of the header row: the column's title and its width in the spreadsheet.
struct HeaderCell {
    QString title;
    int width = 0;
};

// The spreadsheet file every export writes: an HTML table with the office spreadsheet tags,
// declared and encoded as Windows-1252, on one line without any line break.
//
// Every data cell is escaped ("&", "<" and ">" become entities), so a note holding
// "</td></table>" stays inside its cell, and carries the text-format marker that makes Calc
// keep "00184" and "=1+1" as the text typed at the desk. Header cells stay bare.
class SpreadsheetWriter {
public:
    // Writes the prologue with the worksheet name and the header row.
    SpreadsheetWriter(QIODevice &out, const QString &worksheet, const QList<HeaderCell> &headers);

    // Bytes already in the file's form (table rows).
    void write(const QByteArray &bytes);
    // The closing tags.
    void finish();

    static QByteArray Prologue(const QString &worksheet);
    static QByteArray HeaderRow(const QList<HeaderCell> &headers);
    // "<td ...>" + the trimmed, escaped text in Windows-1252 + "</td>".
    static QByteArray DataCell(const QString &text);
    // The same from the text's Windows-1252 bytes.
    static void AppendDataCell(QByteArray &out, QByteArrayView text);
    static void AppendDataCell(ByteCursor &out, QByteArrayView text);
    static QByteArray Closing();

private:
    QIODevice &m_out;
};

// Replaces the file at path with the table's spreadsheet: the columns' export titles and
// widths in the header, then every row of the table as it stands, column 0 left out. The
// bytes stream into a temporary file in the same folder that is renamed over the old file
// only when whole; any failure throws FileError and leaves the old file as it was. A file that
// the spreadsheet program has open is refused the same way, before anything is written. An
// archive no longer in the state the table was filled from, before or during the write, throws
// ArchiveChanged the same way (the table must be filled again). A table holding its archive
// lets it go once the last row is written, before the file is synced.
void WriteSpreadsheet(const QString &path, const QString &worksheet, const ExportTable &table);

} // namespace exporting
