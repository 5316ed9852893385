#include "core/export/Spreadsheet.h"

#include "core/codec/Cp1252.h"
#include "core/env/HeldFile.h"
#include "core/env/WholeFileWrite.h"
#include "core/export/ExportTable.h"
#include "core/export/RecordSource.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace exporting {
namespace {

constexpr char kCellStart[] = "<td style=\"text-align: left;\" sdnum=\"1040;0;@\">";
constexpr char kCellEnd[] = "</td>";
constexpr qsizetype kCellStartSize = sizeof kCellStart - 1;
constexpr qsizetype kCellEndSize = sizeof kCellEnd - 1;
// The longest entity a text byte may become.
constexpr qsizetype kEntityMax = 5;

// The entity of each byte that needs one: the three characters that would open or end a tag
// or an entity. Quotes and everything else stay as typed.
struct Entities {
    const char *text[256] = {};
    unsigned char size[256] = {};
    constexpr Entities()
    {
        text['&'] = "&amp;", size['&'] = 5;
        text['<'] = "&lt;", size['<'] = 4;
        text['>'] = "&gt;", size['>'] = 4;
    }
};
constexpr Entities kEntities;

} // namespace

ByteCursor::ByteCursor(QByteArray &out) : m_out(out), m_at(out.data() + out.size()), m_end(m_at) {}

ByteCursor::~ByteCursor()
{
    m_out.resize(m_at - m_out.constData());
}

void ByteCursor::grow(qsizetype n)
{
    // The whole capacity the array already has, or twice its length: a long run of pieces
    // seldom comes back here.
    const qsizetype used = size();
    m_out.resize(std::max({used + n, 2 * m_out.size(), m_out.capacity()}));
    m_at = m_out.data() + used;
    m_end = m_out.data() + m_out.size();
}

QByteArray SpreadsheetWriter::Prologue(const QString &worksheet)
{
    QByteArray out;
    out += "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
           "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
           "xmlns=\"http://www.w3.org/TR/REC-html40\">";
    out += "<head>";
    out += "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">";
    out += "<!--[if gte mso 9]><xml>";
    out += "<x:ExcelWorkbook>";
    out += "<x:ExcelWorksheets>";
    out += "<x:ExcelWorksheet>";
    out += "<x:Name>" + cp1252::encode(worksheet) + "</x:Name>";
    out += "<x:WorksheetOptions>";
    out += "<x:Selected/>";
    out += "<x:Panes>";
    out += "<x:Pane>";
    out += "<x:Number>1</x:Number>";
    out += "<x:ActiveRow>3</x:ActiveRow>";
    out += "</x:Pane>";
    out += "</x:Panes>";
    out += "<x:ProtectContents>False</x:ProtectContents>";
    out += "<x:ProtectObjects>False</x:ProtectObjects>";
    out += "<x:ProtectScenarios>False</x:ProtectScenarios>";
    out += "</x:WorksheetOptions>";
    out += "</x:ExcelWorksheet>";
    out += "</x:ExcelWorksheets>";
    out += "</x:ExcelWorkbook>";
    out += "</xml><![endif]-->";
    out += "</head>";
    out += "<body>";
    out += "<table x:str>";
    return out;
}

QByteArray SpreadsheetWriter::HeaderRow(const QList<HeaderCell> &headers)
{
    QByteArray out = "<tr>";
    for (const HeaderCell &h : headers)
        out += "<td style=\"text-align: left; font-weight: bold;\" width=" +
               QByteArray::number(h.width) + '>' + cp1252::encode(h.title) + "</td>";
    out += "</tr>";
    return out;
}

QByteArray SpreadsheetWriter::DataCell(const QString &text)
{
    QByteArray out;
    AppendDataCell(out, cp1252::encode(text));
    return out;
}

void SpreadsheetWriter::AppendDataCell(QByteArray &out, QByteArrayView text)
{
    ByteCursor cursor(out);
    AppendDataCell(cursor, text);
}

void SpreadsheetWriter::AppendDataCell(ByteCursor &out, QByteArrayView text)
{
    // Trimmed of codes 0 to 32; in Windows-1252 those are the same bytes.
    const unsigned char *from = reinterpret_cast<const unsigned char *>(text.data());
    const unsigned char *to = from + text.size();
    while (from < to && *from <= 32)
        ++from;
    while (from < to && to[-1] <= 32)
        --to;
    char *at = out.room(kCellStartSize + kEntityMax * (to - from) + kCellEndSize);
    std::memcpy(at, kCellStart, kCellStartSize);
    at += kCellStartSize;
    for (; from < to; ++from) {
        if (const unsigned char size = kEntities.size[*from]) {
            std::memcpy(at, kEntities.text[*from], size);
            at += size;
        } else {
            *at++ = char(*from);
        }
    }
    std::memcpy(at, kCellEnd, kCellEndSize);
    out.advance(at + kCellEndSize);
}

QByteArray SpreadsheetWriter::Closing()
{
    return QByteArrayLiteral("</table></body></html>");
}

SpreadsheetWriter::SpreadsheetWriter(QIODevice &out, const QString &worksheet,
                                     const QList<HeaderCell> &headers)
    : m_out(out)
{
    write(Prologue(worksheet));
    write(HeaderRow(headers));
}

void SpreadsheetWriter::finish()
{
    write(Closing());
}

void SpreadsheetWriter::write(const QByteArray &bytes)
{
    if (m_out.write(bytes) != bytes.size())
        throw FileError(QStringLiteral("cannot write the spreadsheet"));
}

void WriteSpreadsheet(const QString &path, const QString &worksheet, const ExportTable &table)
{
    // The spreadsheet program keeps its own copy of an open file and would write it back.
    if (fs::isHeldByAnotherProgram(path))
        throw FileError(QStringLiteral("%1 is open in another program").arg(path));
    QList<HeaderCell> headers;
    for (const Column &c : table.columns())
        headers.append({c.exportTitle, c.exportWidth});
    fs::writeFileAtomically(path, [&](QIODevice &out) {
        SpreadsheetWriter writer(out, worksheet, headers);
        table.writeFileRows([&](const QByteArray &rows) { writer.write(rows); });
        // Every part was read from the fill's state, and it still stands: the file is the
        // archive as it was at this moment.
        if (table.archiveChanged())
            throw ArchiveChanged(path);
        // The sync and the rename that follow can take long on a large file; they need the
        // archive no more.
        table.releaseArchive();
        writer.finish();
    });
}

} // namespace exporting
