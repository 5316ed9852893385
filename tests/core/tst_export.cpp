/*
 * Exercises the export chain from archive to spreadsheet file. FillFromArchive reads a fixed-size
 * record archive into an ExportTable, and FillSummary filters bookings and sorts them by pick-up
 * key. Cells may still be read from the archive after the fill, so the table remembers the archive
 * state it was filled from and throws ArchiveChanged once that state is gone. SpreadsheetWriter
 * turns the table into Windows-1252 HTML table bytes with no line breaks, and WriteSpreadsheet
 * puts them in place as a whole file, so a failure leaves the previous file and no temporary
 * beside it. A fill comes before any write, and holdArchive keeps other writers waiting until the
 * last row is written.
 */
#include "core/codec/Cp1252.h"
#include "core/env/Faults.h"
#include "core/env/FileSystem.h"
#include "core/env/WholeFileWrite.h"
#include "core/export/BookingSummary.h"
#include "core/export/ExportColumns.h"
#include "core/export/ExportTable.h"
#include "core/export/RecordSource.h"
#include "core/export/Spreadsheet.h"
#include "core/lists/Order.h"
#include "core/records/ArchiveFile.h"
#include "core/records/Record.h"
#include "core/records/RecordLayout.h"
#include "support/Bookings.h"
#include "support/Files.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

#include <sys/stat.h>

using namespace exporting;

namespace {

// These are the bytes DataCell gives for an empty text, as the "empty" row of dataCell shows.
// Every data cell carries the same left alignment and sdnum attribute.
const QByteArray kEmptyCell =
    QByteArrayLiteral("<td style=\"text-align: left;\" sdnum=\"1040;0;@\"></td>");

// Gathers one column from top to bottom. Reading a cell may go to the archive, so this can throw
// ArchiveChanged.
QStringList column(const ExportTable &t, int c)
{
    QStringList out;
    for (qsizetype r = 0; r < t.rowCount(); ++r)
        out << t.cell(r, c);
    return out;
}

// Lists the files, hidden ones included, whose names match fs::temporaryNameFilter(), so a test
// can show that a whole-file write left nothing behind.
QStringList strayFiles(const QString &folder)
{
    return QDir(folder).entryList({fs::temporaryNameFilter()}, QDir::Files | QDir::Hidden);
}

} // namespace

class TestExport : public QObject {
    Q_OBJECT
private slots:
    // The prologue is 710 bytes for this title, which is the length the empty-archive test skips
    // to reach the header row.
    void prologueAndHeader()
    {
        const QByteArray prologue =
            SpreadsheetWriter::Prologue(QStringLiteral("Riepilogo Clienti"));
        QCOMPARE(prologue.size(), 710);
        QVERIFY(prologue.startsWith("<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
                                    "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
                                    "xmlns=\"http://www.w3.org/TR/REC-html40\"><head>"));
        QVERIFY(prologue.contains("<x:Name>Riepilogo Clienti</x:Name>"));
        QVERIFY(prologue.endsWith("</head><body><table x:str>"));

        // Header cells stay as they always were: no marker, width unquoted, title bare.
        const QByteArray header = SpreadsheetWriter::HeaderRow(
            {{QStringLiteral("Cliente"), 250}, {QStringLiteral("Modalità di ritiro"), 300}});
        QCOMPARE(header,
                 QByteArray("<tr><td style=\"text-align: left; font-weight: bold;\" width=250>"
                            "Cliente</td><td style=\"text-align: left; font-weight: bold;\" "
                            "width=300>Modalit\xE0 di ritiro</td></tr>"));
        QCOMPARE(SpreadsheetWriter::Closing(), QByteArray("</table></body></html>"));
    }

    void dataCell_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("inside");
        QTest::newRow("plain") << "Rossi" << QByteArray("Rossi");
        QTest::newRow("empty") << "" << QByteArray();
        QTest::newRow("blanks around are trimmed") << "  Milano \t" << QByteArray("Milano");
        QTest::newRow("tag characters become entities")
            << "Più caschi <XL> & guanti" << QByteArray("Pi\xF9 caschi &lt;XL&gt; &amp; guanti");
        QTest::newRow("a note cannot close the table")
            << "</td></table>" << QByteArray("&lt;/td&gt;&lt;/table&gt;");
        QTest::newRow("an entity typed stays text") << "&amp;" << QByteArray("&amp;amp;");
        QTest::newRow("quotes stay byte for byte")
            << "Bar \"Da Gino\" l'olmo" << QByteArray("Bar \"Da Gino\" l'olmo");
        QTest::newRow("euro sign in Windows-1252") << "50 €" << QByteArray("50 \x80");
        QTest::newRow("letter outside the code page") << "αβ" << QByteArray("??");
        QTest::newRow("leading zero kept as text") << "00184" << QByteArray("00184");
        QTest::newRow("formula kept as text") << "=1+1" << QByteArray("=1+1");
    }

    void dataCell()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, inside);
        QCOMPARE(SpreadsheetWriter::DataCell(text),
                 "<td style=\"text-align: left;\" sdnum=\"1040;0;@\">" + inside + "</td>");
    }

    // An empty archive: the grid keeps its ten design rows and the file holds them.
    void emptyArchiveGivesTenEmptyRows()
    {
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("Clienti.pro"));
        ExportTable table(CustomerColumns());
        // Filling from a missing archive creates it with zero length. Its ten rows of 26 columns
        // then come from the table's design, not from records.
        FillFromArchive(table, archive, records::TRecCliente());
        QVERIFY(QFile::exists(archive));
        QCOMPARE(QFileInfo(archive).size(), 0);
        QCOMPARE(table.rowCount(), 10);
        QCOMPARE(table.columnCount(), 26);

        const QString xls = dir.filePath(QStringLiteral("Clienti.xls"));
        WriteSpreadsheet(xls, QStringLiteral("Riepilogo Clienti"), table);
        const QByteArray bytes = readAll(xls);
        // The file length is exact: the 710-byte prologue, the header row, ten rows of 25 empty
        // cells and the closing, with no CR or LF anywhere.
        QCOMPARE(bytes.size(), 15752);
        QVERIFY(!bytes.contains('\r') && !bytes.contains('\n'));
        const qsizetype header = 710;
        QVERIFY(bytes.mid(header).startsWith(
            "<tr><td style=\"text-align: left; font-weight: bold;\" width=250>Cliente</td>"));
        // Column 0, the row number, is not written, so each row in the file holds 25 cells for the
        // table's 26 columns.
        const QByteArray row = "<tr>" + kEmptyCell.repeated(25) + "</tr>";
        QVERIFY(bytes.endsWith(row.repeated(10) + "</table></body></html>"));
        // "Codice Univoco" is the last header cell, and the first empty row follows it at once.
        QVERIFY(bytes.contains("width=200>Codice Univoco</td></tr>" + row));
        QVERIFY(strayFiles(dir.path()).isEmpty());
    }

    // Joined values keep their blank on screen; the file trims every cell.
    void fillJoinsTrimmedFields()
    {
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("Clienti.pro"));
        {
            // A filled record and an empty one are appended, and the file is closed before the
            // fill reads it.
            records::ArchiveFile f(archive, records::TRecCliente());
            f.openOrCreate();
            records::Record r(records::TRecCliente());
            r.set(u"Cognome", QStringLiteral("Rossi"));
            r.set(u"Nome", QStringLiteral("Mario"));
            r.set(u"ComuneRes", QStringLiteral("Milano"));
            r.set(u"CapRes", QStringLiteral("00184"));
            f.append(r);
            f.append(records::Record(records::TRecCliente()));
            f.close();
        }
        ExportTable table(CustomerColumns());
        FillFromArchive(table, archive, records::TRecCliente());
        // Column 0 numbers the records from 1. Column 1 joins Cognome and Nome with a blank, so
        // the empty record shows just " ". Column 6 ends in a blank after "Milano", and column 7
        // keeps the leading zero of "00184".
        QCOMPARE(table.rowCount(), 2);
        QCOMPARE(column(table, 0), QStringList({"1", "2"}));
        QCOMPARE(column(table, 1), QStringList({"Rossi Mario", " "}));
        QCOMPARE(column(table, 6), QStringList({"Milano ", " "}));
        QCOMPARE(column(table, 7), QStringList({"00184", ""}));

        const QString xls = dir.filePath(QStringLiteral("Clienti.xls"));
        WriteSpreadsheet(xls, QStringLiteral("Riepilogo Clienti"), table);
        const QByteArray bytes = readAll(xls);
        // The file holds three rows: the header and one per record.
        QCOMPARE(bytes.count("<tr>"), 3);
        // The joined name stands trimmed in the file, followed by the empty cell of column 2.
        // "Milano" loses its trailing blank and comes after an empty cell for column 5.
        QVERIFY(bytes.contains(SpreadsheetWriter::DataCell(QStringLiteral("Rossi Mario")) +
                               kEmptyCell));
        QVERIFY(bytes.contains(kEmptyCell + SpreadsheetWriter::DataCell(QStringLiteral("Milano")) +
                               SpreadsheetWriter::DataCell(QStringLiteral("00184"))));
        // The second record's joined " " is an empty cell in the file.
        QVERIFY(bytes.endsWith("<tr>" + kEmptyCell.repeated(25) + "</tr></table></body></html>"));
    }

    void fillRefusesAnArchiveItCannotOpen()
    {
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("Clienti.pro"));
        // The archive is 3151 zero bytes with only read permission. FillFromArchive cannot open it
        // the way it needs, throws FileError, and leaves the length as it was.
        writeAll(archive, QByteArray(3151, '\0'));
        QVERIFY(QFile::setPermissions(archive, QFile::ReadOwner));
        ExportTable table(CustomerColumns());
        QVERIFY_THROWS_EXCEPTION(FileError,
                                 FillFromArchive(table, archive, records::TRecCliente()));
        QCOMPARE(QFileInfo(archive).size(), 3151);
    }

    // A failed write says so and the previous file stays whole, with nothing left beside it.
    void failedWriteKeepsTheOldFile_data()
    {
        // The write is refused either by the file itself being read-only or by its folder refusing
        // new entries; both must end the same way.
        QTest::addColumn<bool>("fileReadOnly");
        QTest::newRow("read-only file") << true;
        QTest::newRow("read-only folder") << false;
    }

    void failedWriteKeepsTheOldFile()
    {
        QFETCH(bool, fileReadOnly);
        QTemporaryDir dir;
        const QString xls = dir.filePath(QStringLiteral("Clienti.xls"));
        const QByteArray old = "the export of yesterday";
        writeAll(xls, old);
        if (fileReadOnly)
            QVERIFY(QFile::setPermissions(xls, QFile::ReadOwner));
        else
            QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        ExportTable table(CustomerColumns());
        QVERIFY_THROWS_EXCEPTION(FileError,
                                 WriteSpreadsheet(xls, QStringLiteral("Riepilogo Clienti"), table));
        // Write access to the folder returns before the checks. A read-only file keeps its own
        // permissions, which reading it does not need.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The old bytes are still there and no temporary file remains.
        QCOMPARE(readAll(xls), old);
        QVERIFY(strayFiles(dir.path()).isEmpty());
    }

    void monthAndDayNames()
    {
        // Both names take a zero-based index. MonthName covers 0 to 11, and DayName covers 0 to 30
        // with two-digit numbers starting at "01". Anything outside those ranges gives an empty
        // string.
        QCOMPARE(MonthName(-1), QString());
        QCOMPARE(MonthName(0), QStringLiteral("gennaio"));
        QCOMPARE(MonthName(11), QStringLiteral("dicembre"));
        QCOMPARE(MonthName(12), QString());
        QCOMPARE(DayName(-1), QString());
        QCOMPARE(DayName(0), QStringLiteral("01"));
        QCOMPARE(DayName(30), QStringLiteral("31"));
        QCOMPARE(DayName(31), QString());
    }

    void summaries_data()
    {
        QTest::addColumn<int>("scope");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QStringList>("customers");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QStringList>("keys");
        // The scope travels through the data table as an int and is cast back to
        // SummaryChoice::Scope in the test.
        const int year = int(SummaryChoice::Scope::Year);
        const int month = int(SummaryChoice::Scope::Month);
        const int day = int(SummaryChoice::Scope::Day);
        // Column 11 holds the customer, column 0 the number and column 19 the pick-up key. Keys
        // begin with month and day: the daily row for 15 settembre takes exactly the two keys
        // beginning 0915. Rows come out in key order, not file order.
        QTest::newRow("yearly, in pick-up order")
            << year << "2024"
            << ""
            << "" << QStringList{"B4", "B2", "B3", "B1"} << QStringList{"4", "2", "3", "1"}
            << QStringList{"01030715", "01031800", "09150845", "09150930"};
        QTest::newRow("another year takes none")
            << year << "2025"
            << ""
            << "" << QStringList() << QStringList() << QStringList();
        // Numbers count only the bookings taken, in file order. In gennaio, B2 is taken first and
        // gets 1 and B4 second and gets 2, while the key order puts B4 on top.
        QTest::newRow("monthly, gennaio") << month << "2024"
                                          << "gennaio"
                                          << "" << QStringList{"B4", "B2"} << QStringList{"2", "1"}
                                          << QStringList{"01030715", "01031800"};
        // A monthly summary with no month, or a day that does not exist, takes nothing yet still
        // reports Filled. Only the missing archive below reports EmptyArchive.
        QTest::newRow("monthly, no month chosen")
            << month << "2024"
            << ""
            << "" << QStringList() << QStringList() << QStringList();
        QTest::newRow("daily, 15 settembre")
            << day << "2024"
            << "settembre"
            << "15" << QStringList{"B3", "B1"} << QStringList{"2", "1"}
            << QStringList{"09150845", "09150930"};
        QTest::newRow("daily, 31 febbraio")
            << day << "2024"
            << "febbraio"
            << "31" << QStringList() << QStringList() << QStringList();
    }

    void summaries()
    {
        QFETCH(int, scope);
        QFETCH(QString, year);
        QFETCH(QString, month);
        QFETCH(QString, day);
        QFETCH(QStringList, customers);
        QFETCH(QStringList, numbers);
        QFETCH(QStringList, keys);
        QTemporaryDir dir;
        const QString car = dir.filePath(QStringLiteral("2024.car"));
        appendFourBookings(car);
        ExportTable table(BookingSummaryColumns());
        const SummaryFill fill =
            FillSummary(table, car, {SummaryChoice::Scope(scope), year, month, day});
        QCOMPARE(fill, SummaryFill::Filled);
        // The summary table has 20 columns, with the customer in 11 and the pick-up key in the
        // last one.
        QCOMPARE(table.columnCount(), 20);
        QCOMPARE(column(table, 11), customers);
        QCOMPARE(column(table, 0), numbers);
        QCOMPARE(column(table, 19), keys);
    }

    // The yearly summary lowers the stored year before comparing it; the monthly and daily
    // ones take the stored year only when it equals the open year as written.
    void yearOfTheBooking_data()
    {
        QTest::addColumn<int>("scope");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("year");
        QTest::addColumn<bool>("taken");
        const int year = int(SummaryChoice::Scope::Year);
        const int month = int(SummaryChoice::Scope::Month);
        const int day = int(SummaryChoice::Scope::Day);
        QTest::newRow("yearly, same year") << year << " 2024 "
                                           << "2024" << true;
        QTest::newRow("yearly, capital stored") << year << "A24"
                                                << "a24" << true;
        QTest::newRow("yearly, capital open year") << year << "a24"
                                                   << "A24" << false;
        QTest::newRow("monthly, same year") << month << " 2024 "
                                            << "2024" << true;
        QTest::newRow("monthly, capital stored") << month << "A24"
                                                 << "a24" << false;
        QTest::newRow("monthly, capital both") << month << "A24"
                                               << "A24" << true;
        QTest::newRow("daily, capital stored") << day << "A24"
                                               << "a24" << false;
        QTest::newRow("daily, capital both") << day << "A24"
                                             << "A24" << true;
        QTest::newRow("daily, another year") << day << "2025"
                                             << "2024" << false;
    }

    void yearOfTheBooking()
    {
        QFETCH(int, scope);
        QFETCH(QString, stored);
        QFETCH(QString, year);
        QFETCH(bool, taken);
        // The stored "Marzo" matches the chosen "marzo" in every taken monthly and daily row, so
        // the month is compared without regard to case. The stored " 2024 " matches "2024", so
        // blanks around the stored year are dropped.
        records::Record r(records::TRecPrenotazione());
        r.set(u"AnnoRit", stored);
        r.set(u"MeseRit", QStringLiteral("Marzo"));
        r.set(u"GiornoRit", QStringLiteral("07"));
        QCOMPARE(IsTaken(r.bytes(), {SummaryChoice::Scope(scope), year, QStringLiteral("marzo"),
                                     QStringLiteral("07")}),
                 taken);
    }

    void summaryOfAnEmptyYear()
    {
        // The archive does not exist yet. FillSummary creates it, reports EmptyArchive, and leaves
        // the table as it was, ten rows and the typed cell included.
        QTemporaryDir dir;
        const QString car = dir.filePath(QStringLiteral("2025.car"));
        ExportTable table(BookingSummaryColumns());
        table.setCell(0, 1, QStringLiteral("untouched"));
        QCOMPARE(FillSummary(table, car, {SummaryChoice::Scope::Year, "2025", {}, {}}),
                 SummaryFill::EmptyArchive);
        QCOMPARE(table.rowCount(), 10);
        QCOMPARE(table.cell(0, 1), QStringLiteral("untouched"));
        QVERIFY(QFile::exists(car));
    }

    // Equal keys keep their file order; only A to Z fold, never the machine's locale.
    void sortIsStableAndFoldsOnlyAtoZ_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("sorted"); // "key@file position"
        QTest::newRow("equal keys in file order")
            << QStringList{"0915", "0103", "0915", "0103", "0915"}
            << QStringList{"0103@2", "0103@4", "0915@1", "0915@3", "0915@5"};
        // Only A to Z fold, and they fold to capitals. That is why "a" sorts before "_", whose
        // code lies between the capitals and the small letters. Equal folded keys keep file order,
        // so "A" at 2 stays before "a" at 3.
        QTest::newRow("capitals fold to small letters")
            << QStringList{"b", "A", "a", "B"} << QStringList{"A@2", "a@3", "b@1", "B@4"};
        // "È" and "è" stay unfolded and sort by code after "z", which folds to "Z".
        QTest::newRow("accented capitals do not fold")
            << QStringList{"\u00e8", "\u00c8", "z"} << QStringList{"z@3", "\u00c8@2", "\u00e8@1"};
        QTest::newRow("letters fold to capitals, before the underscore")
            << QStringList{"_", "a"} << QStringList{"a@2", "_@1"};
        // A key sorts before any longer key it begins, so "A" comes first and "AB0" last.
        QTest::newRow("a key before the longer ones it begins")
            << QStringList{"AB0", "ab", "AB", "A"} << QStringList{"A@4", "ab@2", "AB@3", "AB0@1"};
        QTest::newRow("every one of eight characters counts")
            << QStringList{"12345678", "12345677", "02345678", "1234567"}
            << QStringList{"02345678@3", "1234567@4", "12345677@2", "12345678@1"};
        // Past Latin-1 the order follows the character codes: "Z", then "ÿ", then the two euro
        // keys by their second character.
        QTest::newRow("characters past Latin-1")
            << QStringList{"\u20ac1", "\u00ff1", "\u20ac0", "Z"}
            << QStringList{"Z@4", "\u00ff1@2", "\u20ac0@3", "\u20ac1@1"};
        QTest::newRow("keys longer than eight characters")
            << QStringList{"0915093012", "0915", "09150930", "0915093011"}
            << QStringList{"0915@2", "09150930@3", "0915093011@4", "0915093012@1"};
        // A zero character counts like any other, so "09" sorts before "09" plus a zero; keys are
        // not cut at their first zero.
        QTest::newRow("a zero character after a shorter key")
            << QStringList{QStringLiteral("09") + QChar(u'\0'), "09", "0"}
            << QStringList{"0@3", "09@2", QStringLiteral("09") + QChar(u'\0') + "@1"};
    }

    void sortIsStableAndFoldsOnlyAtoZ()
    {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, sorted);
        ExportTable table(BookingSummaryColumns());
        // resetRows sets the row count. Column 0 records each row's position from 1, so the sorted
        // order can be read back as "key@position".
        table.resetRows(keys.size());
        for (int i = 0; i < keys.size(); ++i) {
            table.setCell(i, 0, QString::number(i + 1));
            table.setCell(i, 19, keys[i]);
        }
        // SortGridByColumn reorders whole rows by the texts in column 19, so column 0 travels with
        // its key.
        table.SortGridByColumn(19);
        QStringList got;
        for (qsizetype r = 0; r < table.rowCount(); ++r)
            got << table.cell(r, 19) + u'@' + table.cell(r, 0);
        QCOMPARE(got, sorted);
    }

    // Many keys of up to eight characters (the pick-up keys' kind) take the list windows'
    // order, equal keys in file order, as a plain stable sort of their folded texts gives it.
    void manyShortKeysSortAsTheirTexts()
    {
        // Keys of zero to eight characters are drawn from digits, letters of both cases, the
        // underscore, a blank, accented capitals and the euro sign. The fixed seed gives the same
        // 3000 keys on every run.
        const QString alphabet = QStringLiteral("019aAzZ_ \u00e8\u00c8\u20ac");
        QRandomGenerator random(1709);
        QStringList keys;
        for (int i = 0; i < 3000; ++i) {
            QString key;
            for (int n = random.bounded(9); n > 0; --n)
                key += alphabet[random.bounded(int(alphabet.size()))];
            keys << key;
        }
        // expected lists the original positions in the order std::stable_sort gives under
        // lists::foldedKey. After sorting, column 0 of row r must hold expected[r].
        std::vector<int> expected(std::size_t(keys.size()));
        std::iota(expected.begin(), expected.end(), 0);
        std::stable_sort(expected.begin(), expected.end(), [&](int x, int y) {
            return lists::foldedKey(keys[x]) < lists::foldedKey(keys[y]);
        });

        ExportTable table(BookingSummaryColumns());
        table.resetRows(keys.size());
        for (int i = 0; i < keys.size(); ++i) {
            table.setCell(i, 0, QString::number(i));
            table.setCell(i, 19, keys[i]);
        }
        table.SortGridByColumn(19);
        for (int r = 0; r < keys.size(); ++r)
            QCOMPARE(table.cell(r, 0).toInt(), expected[std::size_t(r)]);
    }

    // A year of bookings in random pick-up order, twice filled into one table: the rows follow
    // the list order of their pick-up keys, equal keys in file order, each numbered by its
    // place among the bookings taken; a booking of another year is left out. Keys of letters,
    // blanks and characters past Latin-1 decide as their texts do.
    void summaryOrdersAsThePickupTexts_data()
    {
        QTest::addColumn<QString>("alphabet");
        QTest::newRow("digits") << QStringLiteral("0123456789");
        QTest::newRow("letters and signs") << QStringLiteral("09aAzZ_\u00e8\u00c8\u00ff");
        QTest::newRow("past Latin-1") << QStringLiteral("09a\u20ac");
    }
    void summaryOrdersAsThePickupTexts()
    {
        QFETCH(QString, alphabet);
        QTemporaryDir dir;
        const QString car = dir.filePath(QStringLiteral("2024.car"));
        records::ArchiveFile f(car, records::TRecPrenotazione());
        f.openOrCreate();
        QRandomGenerator random(4177);
        // some(most) returns a random text of zero to most characters from the row's alphabet.
        const auto some = [&](int most) {
            QString text;
            for (int n = random.bounded(most + 1); n > 0; --n)
                text += alphabet[random.bounded(int(alphabet.size()))];
            return text;
        };
        QStringList keys; // of the bookings taken, in file order
        for (int i = 0; i < 1500; ++i) {
            records::Record r(records::TRecPrenotazione());
            // Every seventh booking, starting from the fourth, belongs to 2023 and must be left
            // out of the 2024 summary.
            const bool other = i % 7 == 3;
            r.set(u"AnnoRit", other ? QStringLiteral("2023") : QStringLiteral("2024"));
            const QString month = some(2);
            // The month, day, hour and minute get random texts of up to two characters, so the
            // pick-up keys vary in both length and content.
            r.set(u"DataRit", QStringLiteral("01/") + month + QStringLiteral("/2024"));
            r.set(u"GiornoRit", some(2));
            r.set(u"OreRit", some(2));
            r.set(u"MinutiRit", some(2));
            r.set(u"Cliente", QString::number(i));
            f.append(r);
            if (!other)
                keys << PickupKey(f.read(f.recordCount()));
        }
        f.close();
        std::vector<int> expected(std::size_t(keys.size()));
        std::iota(expected.begin(), expected.end(), 0);
        std::stable_sort(expected.begin(), expected.end(), [&](int x, int y) {
            return lists::foldedKey(keys[x]) < lists::foldedKey(keys[y]);
        });
        ExportTable table(BookingSummaryColumns());
        // Filling the same table twice shows that a second fill replaces the rows rather than
        // adding to them.
        for (int fill = 0; fill < 2; ++fill) {
            QCOMPARE(FillSummary(table, car, {SummaryChoice::Scope::Year, "2024", {}, {}}),
                     SummaryFill::Filled);
            QCOMPARE(table.rowCount(), keys.size());
            for (int r = 0; r < keys.size(); ++r) {
                // Row r must show the booking at position expected[r] among those taken, numbered
                // from 1.
                const int at = expected[std::size_t(r)];
                QCOMPARE(table.cell(r, 0), QString::number(at + 1));
                QCOMPARE(table.cell(r, 19), keys[at]);
            }
        }
    }

    // A damaged pick-up date may hold a zero character; such a key sorts by its text, after
    // the shorter key it begins, whatever the file order.
    void damagedPickupKeySortsByItsText()
    {
        QTemporaryDir dir;
        const QString car = dir.filePath(QStringLiteral("2024.car"));
        records::ArchiveFile f(car, records::TRecPrenotazione());
        f.openOrCreate();
        // Column 19 ends up holding the month part of each date: "0" plus a zero character, then
        // "0", then "01".
        for (const QString &date : {QStringLiteral("01/0") + QChar(u'\0') + QStringLiteral("/2024"),
                                    QStringLiteral("01/0"), QStringLiteral("01/01/2024")}) {
            records::Record r(records::TRecPrenotazione());
            r.set(u"AnnoRit", QStringLiteral("2024"));
            r.set(u"DataRit", date);
            r.set(u"Cliente", date.left(4));
            f.append(r);
        }
        f.close();
        ExportTable table(BookingSummaryColumns());
        QCOMPARE(FillSummary(table, car, {SummaryChoice::Scope::Year, "2024", {}, {}}),
                 SummaryFill::Filled);
        // The sort puts "0" (second record) before "0" plus a zero (first), and that before "01"
        // (third), so the numbers read 2, 1, 3.
        QCOMPARE(column(table, 0), QStringList({"2", "1", "3"}));
        QCOMPARE(column(table, 19), QStringList({"0", QStringLiteral("0") + QChar(u'\0'), "01"}));
    }

    // An archive of several MiB, kept and read otherwise than a small one: every row shows its
    // own record, and the file holds, row by row, exactly the grid's cells.
    void largeArchiveExportsItsGrid()
    {
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("Clienti.pro"));
        const records::RecordLayout &layout = records::TRecCliente();
        // The archive holds as many whole records as fit in 5 MiB at the layout's record size.
        const int count = 5 * (1 << 20) / layout.size();
        QByteArray bytes;
        records::Record r(layout);
        for (int n = 1; n <= count; ++n) {
            r.set(u"Cognome", QStringLiteral("Rossi %1").arg(n));
            r.set(u"ComuneRes", QStringLiteral("Milano"));
            // ProvRes is set on odd records only and a Note with markup on two records of three,
            // so the file holds both empty and escaped cells.
            r.set(u"ProvRes", n % 2 ? QStringLiteral("MI") : QString());
            r.set(u"Note", n % 3 ? QStringLiteral("R&D <%1>").arg(n) : QString());
            bytes += r.bytes();
        }
        writeAll(archive, bytes);
        ExportTable table(CustomerColumns());
        FillFromArchive(table, archive, layout);
        QCOMPARE(table.rowCount(), count);
        // A typed cell is written like any other, trimmed and escaped, as the check after the
        // write shows.
        table.setCell(7, 25, QStringLiteral(" typed > here "));

        QByteArray expected = SpreadsheetWriter::Prologue(QStringLiteral("Riepilogo Clienti"));
        QList<HeaderCell> headers;
        // The expected file is built from the writer's own pieces. The header row comes from each
        // column's export title and width, and the data cells start at column 1, skipping the row
        // number.
        for (const Column &c : table.columns())
            headers.append({c.exportTitle, c.exportWidth});
        expected += SpreadsheetWriter::HeaderRow(headers);
        for (int row = 0; row < count; ++row) {
            QCOMPARE(table.cell(row, 0), QString::number(row + 1));
            QCOMPARE(table.cell(row, 1), QStringLiteral("Rossi %1 ").arg(row + 1));
            expected += "<tr>";
            for (int c = 1; c < table.columnCount(); ++c)
                expected += SpreadsheetWriter::DataCell(table.cell(row, c));
            expected += "</tr>";
        }
        expected += SpreadsheetWriter::Closing();
        const QString xls = dir.filePath(QStringLiteral("Clienti.xls"));
        WriteSpreadsheet(xls, QStringLiteral("Riepilogo Clienti"), table);
        QVERIFY(readAll(xls) == expected);
        QVERIFY(expected.contains(">typed &gt; here</td></tr>"));

        // A refill shows the archive as it now stands.
        writeAll(archive, bytes.sliced(layout.size()) + bytes.first(layout.size()));
        FillFromArchive(table, archive, layout);
        QCOMPARE(table.cell(0, 1), QStringLiteral("Rossi 2 "));
        QCOMPARE(table.cell(count - 1, 1), QStringLiteral("Rossi 1 "));
    }

    // The grid reads its records from the archive while it is open, all of the state it was
    // filled from. Another desk's save, records added, a copy restored in place or in the
    // archive's place, records saved into an empty archive: a record not read yet and an export
    // say that the archive changed (never a mix, never a crash), the previous file stays whole,
    // and a fill shows the archive as it now is.
    void archiveChangedUnderTheGrid_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("before"); // records at the fill
        QTest::addColumn<int>("after");
        QTest::newRow("saved by another desk") << "saved" << 3000 << 3000;
        QTest::newRow("records added") << "added" << 3000 << 3002;
        QTest::newRow("cut shorter by a restore") << "restored in place" << 3000 << 1500;
        QTest::newRow("replaced by a restored copy") << "replaced" << 3000 << 3000;
        QTest::newRow("empty archive saved to") << "added" << 0 << 2;
    }
    void archiveChangedUnderTheGrid()
    {
        QFETCH(QString, change);
        QFETCH(int, before);
        QFETCH(int, after);
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("Clienti.pro"));
        const records::RecordLayout &layout = records::TRecCliente();
        // records(name, from, to) gives the raw bytes of records whose Cognome is the name plus
        // the number, for from to to inclusive. An empty range gives no bytes.
        auto records = [&](const QString &name, int from, int to) {
            QByteArray bytes;
            records::Record r(layout);
            for (int n = from; n <= to; ++n) {
                r.set(u"Cognome", QStringLiteral("%1 %2").arg(name).arg(n));
                bytes += r.bytes();
            }
            return bytes;
        };
        writeAll(archive, records(QStringLiteral("Rossi"), 1, before));
        ExportTable table(CustomerColumns());
        FillFromArchive(table, archive, layout);
        // An empty archive still shows ten design rows, which have no record behind them.
        QCOMPARE(table.rowCount(), before > 0 ? before : 10);
        if (before > 0)
            QCOMPARE(table.cell(0, 1), QStringLiteral("Rossi 1 "));
        const QString xls = dir.filePath(QStringLiteral("Clienti.xls"));
        // A previous export holding the text "yesterday" sits where the new one goes, so the
        // refused write can be shown to leave it.
        writeAll(xls, "yesterday");

        QString expectedFirst = QStringLiteral("Bianchi 1 ");
        // A separate ArchiveFile overwrites records 1 to after in place, numbers counting from 1,
        // so the length stays the same while the content changes.
        if (change == u"saved") {
            records::ArchiveFile other(archive, layout);
            other.openOrCreate();
            const QByteArray bytes = records(QStringLiteral("Bianchi"), 1, after);
            for (int n = 1; n <= after; ++n)
                other.overwrite(n, bytes.sliced(qsizetype(n - 1) * layout.size(), layout.size()));
            other.close();
        } else if (change == u"added") {
            records::ArchiveFile other(archive, layout);
            other.openOrCreate();
            const QByteArray bytes = records(QStringLiteral("Bianchi"), before + 1, after);
            for (int n = before + 1; n <= after; ++n)
                other.append(
                    bytes.sliced(qsizetype(n - before - 1) * layout.size(), layout.size()));
            other.close();
            expectedFirst = before > 0 ? QStringLiteral("Rossi 1 ") : expectedFirst;
        } else if (change == u"restored in place") {
            writeAll(archive, records(QStringLiteral("Bianchi"), 1, after));
        } else {
            const QString copy = dir.filePath(QStringLiteral("copia.pro"));
            writeAll(copy, records(QStringLiteral("Bianchi"), 1, after));
            QCOMPARE(std::rename(QFile::encodeName(copy).constData(),
                                 QFile::encodeName(archive).constData()),
                     0);
        }

        // Every kind of change is seen, whether the length was kept or not.
        QVERIFY(table.archiveChanged());
        if (before > 0) {
            // What was read stays as read; what was not is never read from the new state.
            QCOMPARE(table.cell(0, 1), QStringLiteral("Rossi 1 "));
            // Row 0 was read before the change and the last row was not, so reading the last row
            // throws.
            QVERIFY_THROWS_EXCEPTION(ArchiveChanged, table.cell(before - 1, 1));
        }
        QVERIFY_THROWS_EXCEPTION(ArchiveChanged,
                                 WriteSpreadsheet(xls, QStringLiteral("Riepilogo Clienti"), table));
        QCOMPARE(readAll(xls), QByteArray("yesterday"));
        QCOMPARE(strayFiles(dir.path()), QStringList());

        // A new fill takes the current state and clears the flag. The export then goes through
        // with one header row plus one row per record.
        FillFromArchive(table, archive, layout);
        QVERIFY(!table.archiveChanged());
        QCOMPARE(table.rowCount(), after);
        QCOMPARE(table.cell(0, 1), expectedFirst);
        QCOMPARE(table.cell(after - 1, 1), QStringLiteral("Bianchi %1 ").arg(after));
        WriteSpreadsheet(xls, QStringLiteral("Riepilogo Clienti"), table);
        QCOMPARE(readAll(xls).count("<tr>"), after + 1);
    }

    // A save landing while the file is being written: the rows still to come are never read
    // from the new state, and the part written is not passed off as the whole.
    void archiveSavedDuringTheWrite()
    {
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("Clienti.pro"));
        const records::RecordLayout &layout = records::TRecCliente();
        // Three MiB of records make writeFileRows hand its callback more than one part.
        const int count = 3 * (1 << 20) / layout.size();
        QByteArray bytes;
        records::Record r(layout);
        for (int n = 1; n <= count; ++n) {
            r.set(u"Cognome", QStringLiteral("Rossi %1").arg(n));
            bytes += r.bytes();
        }
        writeAll(archive, bytes);
        ExportTable table(CustomerColumns());
        FillFromArchive(table, archive, layout);
        int parts = 0;
        QByteArray written;
        // The callback gets each part in turn. During the first part, another ArchiveFile
        // overwrites the last record, so producing the next part throws ArchiveChanged.
        QVERIFY_THROWS_EXCEPTION(ArchiveChanged, table.writeFileRows([&](const QByteArray &b) {
            written += b;
            if (++parts > 1)
                return;
            records::ArchiveFile other(archive, layout);
            other.openOrCreate();
            r.set(u"Cognome", QStringLiteral("Bianchi"));
            other.overwrite(count, r);
            other.close();
        }));
        // Only the first part arrived, and none of it came from the new record.
        QCOMPARE(parts, 1);
        QVERIFY(!written.contains("Bianchi"));

        const QString xls = dir.filePath(QStringLiteral("Clienti.xls"));
        // With the archive still changed, WriteSpreadsheet throws and leaves neither the
        // spreadsheet file nor a temporary.
        QVERIFY_THROWS_EXCEPTION(ArchiveChanged,
                                 WriteSpreadsheet(xls, QStringLiteral("Riepilogo Clienti"), table));
        QVERIFY(!QFile::exists(xls));
        QCOMPARE(strayFiles(dir.path()), QStringList());
    }

    // An export holds the archive in one state from its check to its last row: a fill then
    // reads the archive without waiting for its own hold, mended first of a save a crash cut
    // short; another desk's save waits for the hold (and fails past the wait), and saves again
    // once the rows are written.
    void aHeldArchiveStaysInOneState_data()
    {
        QTest::addColumn<bool>("crashed");
        QTest::newRow("saved by another desk") << false;
        QTest::newRow("a save cut short by a crash") << true;
    }
    void aHeldArchiveStaysInOneState()
    {
        QFETCH(bool, crashed);
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("Clienti.pro"));
        const records::RecordLayout &layout = records::TRecCliente();
        // The code lies in the second half of the record, which a save cut half-way leaves old.
        const auto customer = [&](const QString &surname, const QString &code) {
            records::Record r(layout);
            r.set(u"Cognome", surname);
            r.set(u"CodiceDest", code);
            return r;
        };
        // save writes record n, counted from 1, through its own ArchiveFile, as another desk
        // would.
        const auto save = [&](qint64 n, const records::Record &r) {
            records::ArchiveFile other(archive, layout);
            other.openOrCreate();
            other.overwrite(n, r);
            other.close();
        };
        writeAll(archive, customer(QStringLiteral("Rossi"), QStringLiteral("prima")).bytes() +
                              customer(QStringLiteral("Verdi"), QStringLiteral("prima")).bytes());
        ExportTable table(CustomerColumns());
        FillFromArchive(table, archive, layout);
        // The lock wait is cut to 200 ms so the refused save below fails quickly. The guard
        // restores the old limit and clears the fault probe even when a check fails.
        const auto limit = records::lockWaitLimit();
        records::setLockWaitLimit(std::chrono::milliseconds(200));
        const auto restore = qScopeGuard([&] {
            records::setLockWaitLimit(limit);
            faults::setProbe({});
        });
        const records::Record saved = customer(QStringLiteral("Bianchi"), QStringLiteral("dopo"));
        if (crashed) {
            // Cut half-way through the record, its sidecar left beside the archive.
            faults::setProbe([](faults::Step step, faults::Moment moment) {
                return faults::Answer{step == faults::Step::RecordWrite &&
                                              moment == faults::Moment::Inside
                                          ? faults::Answer::Crash
                                          : faults::Answer::Go};
            });
            QVERIFY_THROWS_EXCEPTION(faults::SimulatedCrash, save(1, saved));
            // Clearing the probe right away keeps the later saves and the fill free of simulated
            // crashes.
            faults::setProbe({});
            QVERIFY(QFile::exists(records::ArchiveFile::journalPath(archive)));
        } else {
            save(1, saved);
        }

        // The hold is taken after the save, so the table sees the change. The fill under the hold
        // then reads record 1 as Bianchi with code "dopo" in both cases, so the cut save ends up
        // fully applied, not undone.
        table.holdArchive();
        QVERIFY(table.archiveChanged());
        FillFromArchive(table, archive, layout);
        QCOMPARE(table.cell(0, 1), QStringLiteral("Bianchi "));
        QCOMPARE(table.cell(0, 25), QStringLiteral("dopo"));
        // While the hold lasts, another save waits past the 200 ms limit and throws FileError, and
        // the table's state stays unchanged.
        QVERIFY_THROWS_EXCEPTION(FileError,
                                 save(2, customer(QStringLiteral("Neri"), QStringLiteral("dopo"))));
        QVERIFY(!table.archiveChanged());

        const QString xls = dir.filePath(QStringLiteral("Clienti.xls"));
        WriteSpreadsheet(xls, QStringLiteral("Riepilogo Clienti"), table);
        // Once WriteSpreadsheet has returned, the hold is gone and the same save goes through,
        // which the table notices.
        save(2, customer(QStringLiteral("Neri"), QStringLiteral("dopo")));
        QVERIFY(table.archiveChanged());
        // The file shows the held state: Bianchi with "dopo", Verdi with "prima", and no Neri. The
        // journal is gone as well.
        const QByteArray file = readAll(xls);
        QCOMPARE(file.count("<tr>"), 3);
        QVERIFY(file.contains(">Bianchi</td>") && file.contains(">Verdi</td>"));
        QCOMPARE(file.count(">dopo</td>"), 1);
        QCOMPARE(file.count(">prima</td>"), 1);
        QVERIFY(!file.contains("Neri"));
        QVERIFY(!QFile::exists(records::ArchiveFile::journalPath(archive)));
    }

    // What the desk typed stays with the record its row shows across a fill from the changed
    // archive; a record no longer there takes its cells along, and a design row keeps its own
    // only while it is still a design row.
    void typedCellsFollowTheirRecords()
    {
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("Clienti.pro"));
        const records::RecordLayout &layout = records::TRecCliente();
        ExportTable table(CustomerColumns());
        // The archive is empty, so the typed cell sits on design row 2. After a refill of the
        // still-empty archive, retype puts it back.
        FillFromArchive(table, archive, layout);
        table.setCell(2, 24, QStringLiteral("design"));
        std::vector<ExportTable::TypedCell> typed = table.typedCells();
        FillFromArchive(table, archive, layout);
        table.retype(typed);
        QCOMPARE(table.cell(2, 24), QStringLiteral("design"));

        QByteArray bytes;
        records::Record r(layout);
        for (int n = 1; n <= 5; ++n) {
            r.set(u"Cognome", QStringLiteral("Rossi %1").arg(n));
            bytes += r.bytes();
        }
        writeAll(archive, bytes);
        // With five records now behind the rows, the design row's typed cell is dropped.
        FillFromArchive(table, archive, layout);
        table.retype(typed);
        QCOMPARE(column(table, 24), QStringList(5, QString()));

        table.setCell(1, 24, QStringLiteral("two"));
        table.setCell(3, 24, QStringLiteral("four"));
        table.setCell(3, 6, QStringLiteral("Roma"));
        // typedCells reports three cells: two in column 24 and one in column 6, on rows 1 and 3.
        typed = table.typedCells();
        QCOMPARE(typed.size(), std::size_t(3));
        // The archive is cut to three records. Row 1 keeps "two", the typed cells of row 3 go with
        // its record, and column 6 returns to the joined blank.
        writeAll(archive, bytes.first(3 * layout.size()));
        FillFromArchive(table, archive, layout);
        table.retype(typed);
        QCOMPARE(column(table, 24), QStringList({"", "two", ""}));
        QCOMPARE(column(table, 6), QStringList({" ", " ", " "}));
        QCOMPARE(column(table, 1), QStringList({"Rossi 1 ", "Rossi 2 ", "Rossi 3 "}));
    }

    // The contract export will be this family with its own table: a composed value.
    void composedValue()
    {
        const records::RecordLayout &layout = records::TRecContratto();
        records::Record r(layout);
        r.set(u"DataInizio", QStringLiteral("01/08/2024"));
        r.set(u"OraInizio", QStringLiteral("09:30"));
        // Composed returns a callable that, given record bytes of this layout, joins each label
        // with the named field's value. Here that is "Data: " with DataInizio, then " Ora: " with
        // OraInizio.
        QCOMPARE(Composed(layout, QStringLiteral("Data: "), "DataInizio", QStringLiteral(" Ora: "),
                          "OraInizio")(r.bytes()),
                 QStringLiteral("Data: 01/08/2024 Ora: 09:30"));
    }
};

QTEST_GUILESS_MAIN(TestExport)
#include "tst_export.moc"
