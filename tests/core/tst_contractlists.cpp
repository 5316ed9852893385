/*
 * Checks the contract list features on records written the way the archive stores them: the
 * fixed-width list line, the search over the ten filter fields, the unpaid flag and the
 * spreadsheet export. Helpers build a record of the contract layout from field/value pairs, write
 * such records one after another into a temporary archive, and render one record with the contract
 * line builder. Each data-driven slot reads the columns of its `_data` table with QFETCH, so the
 * pair list type must be declared as a metatype before any table can carry it.
 */
#include "support/Files.h"

#include "core/contracts/Contratti.h"
#include "core/export/ExportColumns.h"
#include "core/export/ExportTable.h"
#include "core/export/Spreadsheet.h"
#include "core/lists/ListLine.h"
#include "core/lists/Search.h"
#include "core/records/Record.h"
#include "core/records/RecordLayout.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Fields = QList<QPair<QString, QString>>;
// Registers the pair list with the meta-type system so QTest data columns can hold it.
Q_DECLARE_METATYPE(Fields)

namespace {

// Fields are set in list order on a fresh record of the contract layout; fields not named in the
// list keep the record's initial content.
records::Record contract(const Fields &values)
{
    records::Record r(records::TRecContratto());
    for (const auto &[field, value] : values)
        r.set(field, value);
    return r;
}

// Truncate makes the archive hold exactly the rows given, one record after another with nothing
// between them. A failing QVERIFY returns only from this helper, so the calling test carries on
// after the failure is recorded.
void writeArchive(const QString &path, const QList<Fields> &rows)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const Fields &row : rows)
        f.write(contract(row).bytes());
}

QString lineOf(const Fields &values)
{
    return lists::LineBuilder(records::TRecContratto(), contracts::ContractListLine())
        .build(contract(values));
}

// Base record whose full line is spelled out in line_data; every value fits its column, so none is
// cut.
const Fields kRossi = {{"Cliente", "Rossi Mario"},   {"Recapito", "3331234567"},
                       {"Marca", "Honda SH 125"},    {"Targa", "AB123CD"},
                       {"DataInizio", "01/03/2025"}, {"DataFine", "05/03/2025"},
                       {"Totale", "350,00"}};

// The list is taken by value and the edited copy is returned: the first pair with that field gets
// the new value, otherwise the pair is appended, so chained calls can both replace and add.
Fields with(Fields base, const QString &field, const QString &value)
{
    for (auto &[f, v] : base)
        if (f == field) {
            v = value;
            return base;
        }
    base.append({field, value});
    return base;
}

} // namespace

// The contract lines, the search's filters, the unpaid test and the export columns, on the
// stored records.
class TestContractLists : public QObject {
    Q_OBJECT
private slots:
    void line_data()
    {
        QTest::addColumn<Fields>("record");
        QTest::addColumn<QString>("expected");
        // The fixed part after the plate column: 17 characters for the start date, 16 for the end
        // date and 9 for the total label, so the total starts at 103 + 42 = 145.
        const QString tail = QStringLiteral("  Dal: 01/03/2025  Al: 05/03/2025  Tot. \u20ac ");
        // Each value is padded to its column width: 11 + 15 = 26 for the customer, "  Tel. " plus
        // 16, "  Mezzo: " plus 26 and "  Targa: " plus 10. The plate column therefore ends at 26 +
        // 23 + 35 + 19 = 103.
        const QString rossi = QStringLiteral("Rossi Mario") + QString(15, u' ') +
                              QStringLiteral("  Tel. 3331234567") + QString(6, u' ') +
                              QStringLiteral("  Mezzo: Honda SH 125") + QString(14, u' ') +
                              QStringLiteral("  Targa: AB123CD") + QString(3, u' ');
        QTest::newRow("every column") << kRossi << rossi + tail + QStringLiteral("350,00");
        // With no total nothing follows the label, so the line stops at 145 characters and ends
        // with the blank after the euro sign.
        QTest::newRow("empty total ends the line")
            << with(kRossi, "Totale", QString()) << rossi + tail;
        // Thirty characters are cut to the first 26 and the rest of the line stays where it was.
        QTest::newRow("a long name is cut to 26")
            << with(kRossi, "Cliente", QStringLiteral("Abcdefghijklmnopqrstuvwxyz1234"))
            << QStringLiteral("Abcdefghijklmnopqrstuvwxyz") + rossi.mid(26) + tail +
                   QStringLiteral("350,00");
        // Blanks around a value are removed before padding, so the customer and the total come out
        // as if typed without them.
        QTest::newRow("fields trimmed before their column")
            << with(with(kRossi, "Cliente", QStringLiteral("  Rossi Mario  ")), "Totale",
                    QStringLiteral(" 1.234,50 "))
            << rossi + tail + QStringLiteral("1.234,50");
        // A ten-character total brings the line to its 155-character limit without being
        // shortened.
        QTest::newRow("a ten-character total is never cut")
            << with(kRossi, "Totale", QStringLiteral("123.456,78"))
            << rossi + tail + QStringLiteral("123.456,78");
    }
    void line()
    {
        QFETCH(Fields, record);
        QFETCH(QString, expected);
        const QString got = lineOf(record);
        QCOMPARE(got, expected);
        // At most 145 fixed characters plus ten for the total.
        QVERIFY(got.size() <= 155);
        // The total always begins at the same place.
        QCOMPARE(got.left(145), expected.left(145));
        // Characters 136 to 144 are the total label, right after the end date column.
        QCOMPARE(got.mid(136, 9), QStringLiteral("  Tot. \u20ac "));
    }

    void filters_data()
    {
        QTest::addColumn<QStringList>("texts"); // the ten filters, in their order
        QTest::addColumn<QStringList>("listed");
        // Builds the ten filter texts with only the given indices filled; the other entries stay
        // empty strings.
        const auto filters = [](std::initializer_list<std::pair<int, QString>> set) {
            QStringList t(10);
            for (const auto &[i, text] : set)
                t[i] = text;
            return t;
        };
        // 0 DataInizio, 1 Data, 2 Cliente, 7 Targa, 9 Note
        QTest::newRow("no filter lists all, by customer")
            << filters({})
            << QStringList{"Bianchi Anna", "Mario Rossi", "rossi luca", "Rossi Mario"};
        // Plain letters are matched in either case, so "ROSSI" finds all three spellings of the
        // name.
        QTest::newRow("upper case finds both cases")
            << filters({{2, "ROSSI"}}) << QStringList{"Mario Rossi", "rossi luca", "Rossi Mario"};
        // "È" does not match the "è" in "caffè", so no record is listed.
        QTest::newRow("accented capitals are not folded")
            << filters({{9, "\u00c8"}}) << QStringList{};
        QTest::newRow("accented small letters as typed")
            << filters({{9, "\u00e8"}}) << QStringList{"Mario Rossi"};
        // The blank is part of the text sought, so only "Mario Rossi", where a space comes before
        // "Rossi", matches.
        QTest::newRow("a leading blank is sought")
            << filters({{2, " rossi"}}) << QStringList{"Mario Rossi"};
        // All filled filters must match at once: only the record with both the name and the plate
        // is listed.
        QTest::newRow("every filled filter must occur")
            << filters({{2, "rossi"}, {7, "AB123"}}) << QStringList{"Rossi Mario"};
        // Dates are compared as their stored text, so "2024" matches the two records dated in that
        // year.
        QTest::newRow("dates match as text")
            << filters({{1, "2024"}}) << QStringList{"Mario Rossi", "rossi luca"};
        // A filter made only of blanks counts as empty, so the "   x   " note plays no part and
        // the result equals the customer filter alone.
        QTest::newRow("a filter of blanks is empty and scores nothing")
            << filters({{9, "   "}, {2, "rossi"}})
            << QStringList{"Mario Rossi", "rossi luca", "Rossi Mario"};
        // Only "Rossi Mario" has a start date, so it is the only record that can match.
        QTest::newRow("start date filter")
            << filters({{0, "03/2025"}}) << QStringList{"Rossi Mario"};
    }
    void filters()
    {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, listed);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Contratti_DID_Moto.pro"));
        writeArchive(
            path, {{{"Cliente", "rossi luca"}, {"Data", "02/02/2024"}, {"Targa", "ZZ999ZZ"}},
                   {{"Cliente", "Bianchi Anna"}, {"Data", "01/01/2023"}, {"Note", "   x   "}},
                   {{"Cliente", "Rossi Mario"},
                    {"Data", "01/03/2025"},
                    {"DataInizio", "01/03/2025"},
                    {"Targa", "AB123CD"}},
                   {{"Cliente", "Mario Rossi"}, {"Data", "10/10/2024"}, {"Note", "caff\u00e8"}}});
        // The texts line up with the fields in SearchFields order.
        const lists::FilterSet set(records::TRecContratto(), contracts::SearchFields(), texts);
        const lists::LineBuilder builder(records::TRecContratto(), contracts::ContractListLine());
        QStringList got;
        for (const lists::ListEntry &e : lists::search(path, builder, set))
            got << e.line.left(26).trimmed();
        QCOMPARE(got, listed);
    }

    // A torn last record is left out; the whole ones before it are listed.
    void archiveWithATornEnd()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Contratti_DID_Moto.pro"));
        // Only the second record is flagged unpaid.
        writeArchive(path, {kRossi, with(kRossi, "DaSaldare", QStringLiteral("S\u00ec"))});
        QFile f(path);
        QVERIFY(f.open(QIODevice::Append));
        // Appends bytes after the two whole records so that the archive ends in a fragment.
        f.write(QByteArray(100, 'x'));
        f.close();
        const lists::LineBuilder builder(records::TRecContratto(), contracts::ContractListLine());
        QCOMPARE(lists::collect(path, builder).size(), 2);
        const lists::ListEntries unpaid = lists::collect(path, builder, contracts::IsUnpaid);
        QCOMPARE(unpaid.size(), 1);
        // Record numbers count from 1, so the second record written is number 2.
        QCOMPARE(unpaid[0].record, 2);
    }

    void searchFieldsAreTheTenInTheirOrder()
    {
        // The filter indices used in filters_data depend on this order.
        QCOMPARE(contracts::SearchFields(),
                 (QStringList{"DataInizio", "Data", "Cliente", "CodFisc", "Impianti", "Tariffa",
                              "Marca", "Targa", "Difetti", "Note"}));
    }

    void unpaid_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<bool>("unpaid");
        QTest::newRow("yes") << QStringLiteral("S\u00ec") << true;
        // Blanks around the flag are trimmed before it is compared.
        QTest::newRow("yes with blanks") << QStringLiteral(" S\u00ec ") << true;
        QTest::newRow("no") << QStringLiteral("No") << false;
        QTest::newRow("empty") << QString() << false;
        // Only the exact "Sì" with the accented i counts as unpaid; a different case or a plain i
        // does not.
        QTest::newRow("small") << QStringLiteral("si") << false;
        QTest::newRow("capitals") << QStringLiteral("SI") << false;
        QTest::newRow("plain i") << QStringLiteral("Si") << false;
    }
    void unpaid()
    {
        QFETCH(QString, flag);
        QFETCH(bool, unpaid);
        const records::Record r = contract({{"DaSaldare", flag}});
        QCOMPARE(contracts::IsUnpaid(QByteArrayView(r.bytes())), unpaid);
    }

    void exportOfAnEmptyArchive()
    {
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("Contratti_DID_Moto.pro"));
        const QString xls = dir.filePath(QStringLiteral("Contratti_DID_Moto.xls"));
        exporting::ExportTable table(exporting::ContractColumns());
        QCOMPARE(table.columnCount(), 26);
        // The archive does not exist before this call, and the test expects the fill to create it.
        exporting::FillFromArchive(table, archive, records::TRecContratto());
        QVERIFY(QFile::exists(archive));
        exporting::WriteSpreadsheet(xls, QStringLiteral("Riepilogo Contratti DID Moto"), table);
        const QByteArray bytes = readAll(xls);
        QVERIFY(bytes.startsWith(
            "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
            "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
            "xmlns=\"http://www.w3.org/TR/REC-html40\"><head><meta http-equiv=\"Content-Type\" "
            "content=\"text/html; charset=windows-1252\">"));
        // The whole file is written as one line, with no CR or LF anywhere.
        QVERIFY(!bytes.contains('\r') && !bytes.contains('\n'));
        QVERIFY(bytes.contains("<x:Name>Riepilogo Contratti DID Moto</x:Name>"));
        // Even with no records the file holds eleven table rows.
        QCOMPARE(bytes.count("<tr>"), 11);
        QVERIFY(bytes.contains("<td style=\"text-align: left; font-weight: bold;\" "
                               "width=180>Imp. totale</td>"));
        QVERIFY(bytes.endsWith("</table></body></html>"));
    }

    void exportCells_data()
    {
        QTest::addColumn<Fields>("record");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("town and province")
            << Fields{{"ComuneRes", "Milano"}, {"ProvRes", "MI"}} << 4
            << QStringLiteral("Milano MI") << QByteArray(">Milano MI</td>");
        // The grid keeps the blank that joins town and province even with no province, while the
        // file cell is trimmed.
        QTest::newRow("town without province: blank on screen, trimmed in the file")
            << Fields{{"ComuneRes", "Milano"}} << 4 << QStringLiteral("Milano ")
            << QByteArray(">Milano</td>");
        QTest::newRow("start date and time")
            << Fields{{"DataInizio", "01/03/2025"}, {"OraInizio", "09:30"}} << 15
            << QStringLiteral("Data: 01/03/2025 Ora: 09:30")
            << QByteArray(">Data: 01/03/2025 Ora: 09:30</td>");
        // With no fields the column still shows both labels; the file drops the trailing blank.
        QTest::newRow("end without date and time")
            << Fields{} << 17 << QStringLiteral("Data:  Ora: ") << QByteArray(">Data:  Ora:</td>");
        // Column 14 holds the accessories, and the "Eccedenza" value does not show in it.
        QTest::newRow("accessories under colEccedenza")
            << Fields{{"Impianti", "Casco"}, {"Eccedenza", "no"}} << 14 << QStringLiteral("Casco")
            << QByteArray(">Casco</td>");
        // The grid holds the raw text, while the file escapes <, > and & as HTML entities.
        QTest::newRow("notes escaped")
            << Fields{{"Note", "<b> R&D"}} << 25 << QStringLiteral("<b> R&D")
            << QByteArray(">&lt;b&gt; R&amp;D</td>");
    }
    void exportCells()
    {
        QFETCH(Fields, record);
        QFETCH(int, column);
        QFETCH(QString, grid);
        QFETCH(QByteArray, file);
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("Contratti_DID_Moto.pro"));
        writeArchive(archive, {record});
        exporting::ExportTable table(exporting::ContractColumns());
        exporting::FillFromArchive(table, archive, records::TRecContratto());
        QCOMPARE(table.rowCount(), 1);
        // The first column is the row number, counting from 1.
        QCOMPARE(table.cell(0, 0), QStringLiteral("1"));
        QCOMPARE(table.cell(0, column), grid);
        QByteArray cell;
        // Only the end of the cell's HTML is compared, so the opening tag's attributes are not
        // part of the expectation.
        table.appendFileCell(cell, 0, column);
        QVERIFY2(cell.endsWith(file), cell.constData());
    }
};

QTEST_GUILESS_MAIN(TestContractLists)
#include "tst_contractlists.moc"
