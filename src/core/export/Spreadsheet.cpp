#include "core/export/Spreadsheet.h"

#include "core/codec/Cp1252.h"
#include "core/env/FileSystem.h"
#include "core/export/ExportTable.h"

#include <QIODevice>

namespace exporting {
namespace {

const QByteArray kCellStart =
    QByteArrayLiteral("<td style=\"text-align: left;\" sdnum=\"1040;0;@\">");
const QByteArray kCellEnd = QByteArrayLiteral("</td>");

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
    AppendDataCell(out, cp1252::encode(text));
    return out;
}

void SpreadsheetWriter::AppendDataCell(QByteArray &out, QByteArrayView text)
{
    // Trimmed of codes 0 to 32; in Windows-1252 those are the same bytes.
    while (!text.isEmpty() && static_cast<unsigned char>(text.front()) <= 32)
        text = text.sliced(1);
    while (!text.isEmpty() && static_cast<unsigned char>(text.back()) <= 32)
        text.chop(1);
    out += kCellStart;
    // The three characters that would open or end a tag or an entity become entities; quotes
    // and everything else stay as typed.
    qsizetype plain = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char *entity = c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : nullptr;
        if (!entity)
            continue;
        out += text.sliced(plain, i - plain);
        out += entity;
        plain = i + 1;
    }
    out += text.sliced(plain);
    out += kCellEnd;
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
    QList<HeaderCell> headers;
    for (const Column &c : table.columns())
        headers.append({c.exportTitle, c.exportWidth});
    fs::writeFileAtomically(path, [&](QIODevice &out) {
        SpreadsheetWriter writer(out, worksheet, headers);
        // Rows go out in blocks: one device write per row would cost more than the rows.
        QByteArray block;
        for (qsizetype r = 0; r < table.rowCount(); ++r) {
            table.appendFileRow(block, r);
            if (block.size() >= (1 << 20) || r + 1 == table.rowCount()) {
                writer.write(block);
                block.resize(0);
            }
        }
        writer.finish();
    });
}

} // namespace exporting
