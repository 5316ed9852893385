#include "core/export/Spreadsheet.h"

#include "core/codec/Cp1252.h"
#include "core/env/FileSystem.h"
#include "core/export/ExportTable.h"
#include "core/text/Text.h"

#include <QIODevice>

namespace exporting {
namespace {

const QByteArray kCellStart =
    QByteArrayLiteral("<td style=\"text-align: left;\" sdnum=\"1040;0;@\">");
const QByteArray kCellEnd = QByteArrayLiteral("</td>");

// The cell text as the table markup needs it: the three characters that would open or end a
// tag or an entity become entities; quotes and everything else stay as typed.
QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size() + 16);
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

bool needsEscape(const QString &text)
{
    for (QChar c : text)
        if (c == u'&' || c == u'<' || c == u'>')
            return true;
    return false;
}

void appendCell(QByteArray &out, const QString &text)
{
    const QString t = text::Trim(text);
    out += kCellStart;
    out += cp1252::encode(needsEscape(t) ? escaped(t) : t);
    out += kCellEnd;
}

} // namespace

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
    appendCell(out, text);
    return out;
}

QByteArray SpreadsheetWriter::Closing()
{
    return QByteArrayLiteral("</table></body></html>");
}

SpreadsheetWriter::SpreadsheetWriter(QIODevice &out, const QString &worksheet,
                                     const QList<HeaderCell> &headers)
    : m_out(out)
{
    put(Prologue(worksheet));
    put(HeaderRow(headers));
}

void SpreadsheetWriter::writeRow(const QString *cells, qsizetype count)
{
    m_row.clear();
    m_row += "<tr>";
    for (qsizetype i = 0; i < count; ++i)
        appendCell(m_row, cells[i]);
    m_row += "</tr>";
    put(m_row);
}

void SpreadsheetWriter::finish()
{
    put(Closing());
}

void SpreadsheetWriter::put(const QByteArray &bytes)
{
    if (m_out.write(bytes) != bytes.size())
        throw FileError(QStringLiteral("cannot write the spreadsheet"));
}

void WriteSpreadsheet(const QString &path, const QString &worksheet, const ExportTable &table)
{
    QList<HeaderCell> headers;
    for (const Column &c : table.columns())
        headers.append({c.exportTitle, c.exportWidth});
    fs::writeFileAtomically(path, [&](QIODevice &out) {
        SpreadsheetWriter writer(out, worksheet, headers);
        const qsizetype exported = table.columnCount() - 1;
        for (qsizetype r = 0; r < table.rowCount(); ++r)
            writer.writeRow(table.row(r) + 1, exported);
        writer.finish();
    });
}

} // namespace exporting
