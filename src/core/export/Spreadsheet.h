#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QIODevice;

namespace exporting {

class ExportTable;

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
    static QByteArray Closing();

private:
    QIODevice &m_out;
};

// Replaces the file at path with the table's spreadsheet: the columns' export titles and
// widths in the header, then every row of the table as it stands, column 0 left out. The
// bytes stream into a temporary file in the same folder that is renamed over the old file
// only when whole; any failure throws FileError and leaves the old file as it was.
void WriteSpreadsheet(const QString &path, const QString &worksheet, const ExportTable &table);

} // namespace exporting
