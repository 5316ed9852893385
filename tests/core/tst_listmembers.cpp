/*
 * Checks the helpers that turn fixed records into display lines and decide which records a list
 * takes. It covers the column rules of LineBuilder over raw stored bytes, the cost ledger's lines,
 * totals and file reading, the deadline test and line for vehicles, and the price list filter and
 * line. The helpers below build a Record from field and value pairs and write such records back to
 * back into a file under a QTemporaryDir, which ReadCostLedger or collect then read as an archive.
 * Each slot ending in _data feeds its rows to the slot of the same name without it. kToday pins
 * the current date, so every due result is the same on any run.
 */
#include "core/env/FileSystem.h"
#include "core/lists/CostLedger.h"
#include "core/lists/Deadlines.h"
#include "core/lists/ListLine.h"
#include "core/lists/Order.h"
#include "core/lists/PriceList.h"
#include "core/lists/Search.h"
#include "core/records/Record.h"
#include "core/records/RecordLayout.h"
#include "core/text/Text.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace lists;
using records::Record;

namespace {

using Fields = QList<QPair<QString, QString>>;

// Starts from an empty record of the layout and sets each pair in list order, so a test names only
// the fields it cares about.
Record record(const records::RecordLayout &layout, const Fields &values)
{
    Record r(layout);
    for (const auto &[field, value] : values)
        r.set(field, value);
    return r;
}

// Records go into the file in row order with nothing between them, so the n-th row becomes record
// n, counting from 1, as the ledger entries report it. A failing QVERIFY here returns only from
// this helper, and the calling test goes on.
void writeArchive(const QString &path, const records::RecordLayout &layout,
                  const QList<Fields> &rows)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const Fields &row : rows)
        f.write(record(layout, row).bytes());
}

// Drops the record numbers and keeps the texts in the entries' order.
QStringList linesOf(const ListEntries &entries)
{
    QStringList out;
    for (const ListEntry &e : entries)
        out << e.line;
    return out;
}

// Builds one line from the given columns for a record made of the values, the way a list builds
// each of its lines.
QString build(const records::RecordLayout &layout, std::span<const Column> columns,
              const Fields &values)
{
    return LineBuilder(layout, columns).build(record(layout, values));
}

// Every cost row shares the date, payer and payee, so only the amount and the reason differ; tests
// tell rows apart by the reason shown in the line.
Fields cost(const QString &amount, const QString &reason = QStringLiteral("Tagliando"))
{
    return {{"Data", "05/03/2024"},
            {"Causale", reason},
            {"Pagatore", "Mario Rossi"},
            {"Beneficiario", "Officina Bianchi"},
            {"Importo", amount}};
}

// 2024 is a leap year, so 28 February plus 7 days is 6 March, the last due date in isDue_data; 7
// March is one day too late.
const QDate kToday(2024, 2, 28);

// A full vehicle row. The insurance date goes to ScadAssicurazione, and ScadBollo stays empty
// unless a test appends it.
Fields vehicle(const QString &type, const QString &insurance, const QString &plate = "AB123CD")
{
    return {{"Tipo", type},
            {"Marca", "Piaggio"},
            {"Modello", "Liberty 125"},
            {"Targa", plate},
            {"ScadAssicurazione", insurance},
            {"Chilometri", "12500"},
            {"Proprietario", "Rossi Srl"}};
}

} // namespace

// Each slot is one Qt Test case; a failing check ends only that slot, or that data row of it.
class TestListMembers : public QObject {
    Q_OBJECT
private slots:
    // ---- The line builder writes what the column rules say, whatever the stored bytes

    void builderFollowsTheColumnRules_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::newRow("plain") << QByteArray("Piaggio") << QByteArray("Liberty");
        QTest::newRow("blanks and control bytes around")
            << QByteArray(" \t Piaggio \r") << QByteArray("\x01Liberty  ");
        QTest::newRow("first empty: the joining blank stays")
            << QByteArray("   ") << QByteArray("Beta");
        QTest::newRow("second empty") << QByteArray("Aprilia") << QByteArray();
        QTest::newRow("both empty") << QByteArray() << QByteArray(" ");
        QTest::newRow("longer than the columns") << QByteArray(40, 'a') << QByteArray(40, 'b');
        // Thirty bytes fill the joined column by themselves, so join's blank and the second value
        // fall past its width.
        QTest::newRow("first fills the joined column") << QByteArray(30, 'a') << QByteArray("b");
        QTest::newRow("Windows-1252 letters")
            << QByteArray("\x80uro \xe8") << QByteArray("\x9c\xff");
        QTest::newRow("blanks inside stay") << QByteArray("a   b") << QByteArray("c  d");
    }
    // Writes the values straight into the record bytes instead of going through Record::set, so
    // they keep their blanks and control bytes. The expected line is put together from fieldText,
    // pad, join and text::Trim, so the builder must give exactly what those helpers give for the
    // same bytes.
    void builderFollowsTheColumnRules()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        const records::RecordLayout &layout = records::TRecVeicolo();
        Record r(layout);
        QByteArray bytes = r.bytes();
        // Stored as another program might have left them: not trimmed.
        const auto store = [&](const char *field, const QByteArray &value) {
            // Each field starts with a byte holding the value's length, followed by the value
            // itself. replace swaps in as many bytes as it removes, so the record keeps its size.
            const records::FixedField f = layout.field(QString::fromLatin1(field));
            bytes[f.offset] = char(value.size());
            bytes.replace(f.offset + 1, value.size(), value);
        };
        store("Marca", first);
        store("Modello", second);
        store("Targa", first.left(20));
        store("Proprietario", second);
        // Reads the fields back through the layout, so the expected text rests on the same
        // decoding and the comparison checks only how the columns are laid out.
        const QString marca = fieldText(layout.field(u"Marca"), bytes);
        const QString modello = fieldText(layout.field(u"Modello"), bytes);
        const QString targa = fieldText(layout.field(u"Targa"), bytes);
        // The plate is padded to 12, make and model are joined into 30, and the owner ends the
        // line unpadded. The owner was stored with the same bytes as Modello, which is why the
        // expected tail is text::Trim(modello).
        constexpr Column columns[] = {value("Targa", 12), label(" | "),
                                      joined("Marca", "Modello", 30), label(" | "),
                                      unpadded("Proprietario")};
        QCOMPARE(LineBuilder(layout, columns).build(QByteArrayView(bytes)),
                 pad(targa, 12) + " | " + join(marca, modello, 30) + " | " + text::Trim(modello));
    }

    // ---- Cost ledger

    void costLine_data()
    {
        // The padding shows the widths: the payer's 11 characters plus 15 blanks make 26, the
        // payee's 16 plus 10 make 26, and the reason's 9 plus 31 make 40, each followed by a
        // two-blank gap. The date fills 10, and the amount follows the euro sign unpadded.
        QTest::addColumn<Fields>("values");
        QTest::addColumn<QString>("line");
        QTest::newRow("as entered")
            << cost("120,50")
            << "Data: 05/03/2024   Da: Mario Rossi" + QString(15, ' ') + "   A: Officina Bianchi" +
                   QString(10, ' ') + "  Causale: Tagliando" + QString(31, ' ') +
                   "  Costo: \u20ac 120,50";
        // " 1/1/2024" trims to 8 characters and pads to 10, hence the five blanks before "Da:".
        // The 15-character amount stays whole.
        QTest::newRow("blanks around values are trimmed; the amount is never cut")
            << Fields{{"Data", " 1/1/2024"},
                      {"Causale", "  x"},
                      {"Pagatore", "a "},
                      {"Beneficiario", "b"},
                      {"Importo", " 123456789012,50 "}}
            << "Data: 1/1/2024     Da: a" + QString(25, ' ') + "   A: b" + QString(25, ' ') +
                   "  Causale: x" + QString(39, ' ') + "  Costo: \u20ac 123456789012,50";
    }
    void costLine()
    {
        QFETCH(Fields, values);
        QFETCH(QString, line);
        QCOMPARE(build(records::TRecCosto(), CostLine(), values), line);
    }

    void costLineHoldsEveryFieldWhole()
    {
        // The widest values the record holds still stand whole in the line, so a line stands
        // for exactly one set of values and Modify finds the cost it shows.
        const Fields widest = {{"Data", QString(10, 'd')},
                               {"Causale", QString(40, 'c')},
                               {"Pagatore", QString(26, 'p')},
                               {"Beneficiario", QString(26, 'b')},
                               {"Importo", QString(15, '9')}};
        const QString line = build(records::TRecCosto(), CostLine(), widest);
        // Each widest value must appear whole in the line; the message names the field that
        // failed.
        for (const auto &[field, value] : widest)
            QVERIFY2(line.contains(value), qPrintable(field));
    }

    void costTotal_data()
    {
        // 10.10 plus 20.20 as doubles is not exactly 30.30, so the text must round to cents. 0.125
        // is exact in binary, so its row tests a true half cent rounded up to 0,13. 1e15 has 16
        // integer digits and must still print in full, with a comma and two decimals.
        QTest::addColumn<QList<double>>("amounts");
        QTest::addColumn<QString>("total");
        QTest::newRow("none") << QList<double>{} << "\u20ac 0,00";
        QTest::newRow("a float sum brought to cents")
            << QList<double>{10.10, 20.20} << "\u20ac 30,30";
        QTest::newRow("no thousands separator") << QList<double>{1000} << "\u20ac 1000,00";
        QTest::newRow("one decimal completed") << QList<double>{0.5} << "\u20ac 0,50";
        QTest::newRow("half a cent up") << QList<double>{0.125} << "\u20ac 0,13";
        QTest::newRow("past 15 digits: still money, no exponent")
            << QList<double>{1e15} << "\u20ac 1000000000000000,00";
    }
    void costTotal()
    {
        QFETCH(QList<double>, amounts);
        QFETCH(QString, total);
        // A plain double sum, so float error reaches CostTotalText just as it does in the ledger
        // test.
        double sum = 0;
        for (double a : amounts)
            sum += a;
        QCOMPARE(CostTotalText(sum), total);
    }

    // The blanks around the number are dropped in the name.
    void costFileName() { QCOMPARE(CostFileName(" 12 "), QStringLiteral("Costi_Veicolo_12.pro")); }

    void ledgerReadsEveryCostThatHasAnAmount()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Costi_Veicolo_1.pro");
        writeArchive(path, records::TRecCosto(),
                     {cost("10,10", "uno"), cost("", "vuoto"), cost("20,20", "due"),
                      cost("12.50", "illeggibile"), cost("  ", "bianco")});
        const CostLedger ledger = ReadCostLedger(path);
        const QStringList lines = linesOf(ledger.entries);
        // The empty and blank amounts give no line; the dotted amount does.
        QCOMPARE(lines.size(), 3);
        // File order, not the list order; the unreadable one stays so it can be mended.
        QVERIFY(lines[0].contains("uno"));
        QVERIFY(lines[1].contains("due"));
        QVERIFY(lines[2].endsWith("\u20ac 12.50"));
        // The unreadable line keeps its place in the file, record 4, the fourth row written.
        QCOMPARE(ledger.entries[2].record, qint64(4));
        QVERIFY(ledger.unreadable);
        // Only 10,10 and 20,20 count: the dotted amount sets unreadable and adds nothing, so the
        // total is € 30,30.
        QCOMPARE(CostTotalText(ledger.sum), QStringLiteral("\u20ac 30,30"));
    }

    void ledgerOfAMissingFileIsEmpty()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Costi_Veicolo_7.pro");
        // A path with no file gives no entries and no unreadable flag, and afterwards holds no
        // bytes.
        const CostLedger ledger = ReadCostLedger(path);
        QVERIFY(ledger.entries.isEmpty());
        QVERIFY(!ledger.unreadable);
        QCOMPARE(QFile(path).size(), qint64(0));
    }

    void ledgerThatCannotBeOpenedThrows()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Costi_Veicolo_1.pro");
        writeArchive(path, records::TRecCosto(), {cost("1,00")});
        // With only the owner's read bit left, ReadCostLedger must still throw FileError, so it
        // opens the file for more than reading.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        QVERIFY_THROWS_EXCEPTION(FileError, ReadCostLedger(path));
    }

    // ---- Deadlines

    void isDue_data()
    {
        // Relative to kToday, any past date is due, and so is any date up to 7 days ahead. A date
        // must be strictly dd/mm/yyyy once its outer blanks are trimmed: " 6/03/2024" trims to a
        // one-digit day and fails, and 31/02/2024 is no real day.
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("due");
        QTest::newRow("today") << "28/02/2024" << true;
        QTest::newRow("in 7 days") << "06/03/2024" << true;
        QTest::newRow("in 8 days") << "07/03/2024" << false;
        QTest::newRow("a year ago") << "28/02/2023" << true;
        QTest::newRow("blanks around") << " 06/03/2024 " << true;
        QTest::newRow("a blank before") << " 6/03/2024" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blanks only") << "   " << false;
        QTest::newRow("no such day") << "31/02/2024" << false;
        QTest::newRow("not strictly dd/mm/yyyy") << "6/3/2024" << false;
        QTest::newRow("other separator") << "01-03-2024" << false;
    }
    void isDue()
    {
        QFETCH(QString, date);
        QFETCH(bool, due);
        QCOMPARE(IsDue(date, kToday), due);
        // The list reads the stored bytes, as another program may have left them: untrimmed.
        const records::FixedField field = records::TRecVeicolo().field(u"ScadBollo");
        // A string longer than ScadBollo cannot be stored there, so for those rows only IsDue is
        // checked.
        if (date.size() > field.width)
            return;
        QByteArray bytes = Record(records::TRecVeicolo()).bytes();
        // The length byte comes first, then the value unpadded, as in
        // builderFollowsTheColumnRules.
        bytes[field.offset] = char(date.size());
        bytes.replace(field.offset + 1, date.size(), date.toLatin1());
        // DueAccept gives a test on raw record bytes, and it must agree with IsDue on the same
        // text.
        QCOMPARE(DueAccept("ScadBollo", kToday)(bytes), due);
    }

    void deadlineLine()
    {
        const QString line = build(records::TRecVeicolo(), DeadlineLine("ScadAssicurazione"),
                                   vehicle("Scooter", "12/03/2024"));
        // The line is 128 characters: the type in 20, two blanks, make and model joined into 30, "
        // Targa: " and the plate in 12, "  Scad. " and the date in 10, "  Km: " and 10, then "
        // Titolare: " and the unpadded owner. That is 52 + 21 + 18 + 16 + 12 + 9.
        QCOMPARE(line.size(), qsizetype(128));
        QCOMPARE(line, "Scooter" + QString(13, ' ') + "  Piaggio Liberty 125" + QString(11, ' ') +
                           "  Targa: AB123CD     " + "  Scad. 12/03/2024  Km: 12500" +
                           QString(5, ' ') + "  Titolare: Rossi Srl");
        // Each list shows its own date.
        Fields v = vehicle("Scooter", "");
        v.append(qMakePair(QStringLiteral("ScadBollo"), QStringLiteral("01/01/2024")));
        QVERIFY(build(records::TRecVeicolo(), DeadlineLine("ScadBollo"), v)
                    .contains("Scad. 01/01/2024"));
        // Targa is not a date, and DeadlineLine refuses it with std::out_of_range as soon as the
        // column list is asked for.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, DeadlineLine("Targa"));
    }

    void dueVehiclesOfAnArchive()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Parco_Veicoli.pro");
        writeArchive(path, records::TRecVeicolo(),
                     {vehicle("Auto", "31/02/2024", "XX1"),   // no such day: skipped alone
                      vehicle("Scooter", "27/02/2024", "S1"), // yesterday
                      vehicle("Moto", "29/02/2024", "M1"),    // tomorrow
                      vehicle("Moto", "07/03/2024", "M2"),    // 8 days ahead
                      vehicle("Moto", "", "M3"), vehicle("Ciclomotore", "28/02/2023", "C1")});
        // collect keeps the records that pass DueAccept in file order; sortLines then orders them
        // by the whole line, which begins with the type. The invalid first date is dropped while
        // later rows are still read, and the empty date and the one 8 days ahead are not due.
        ListEntries entries =
            collect(path, LineBuilder(records::TRecVeicolo(), DeadlineLine("ScadAssicurazione")),
                    DueAccept("ScadAssicurazione", kToday));
        sortLines(entries);
        QStringList plates;
        for (const ListEntry &e : entries)
            plates << e.line.mid(61, 12).trimmed();
        // By type, not by date.
        QCOMPARE(plates, (QStringList{"C1", "M1", "S1"}));
        // The other kinds test only their own date, empty here.
        QVERIFY(collect(path, LineBuilder(records::TRecVeicolo(), DeadlineLine("ScadBollo")),
                        DueAccept("ScadBollo", kToday))
                    .isEmpty());
    }

    // ---- Price list

    void inPriceList_data()
    {
        // Matching folds only A to Z, keeps the filter's blanks as typed, and treats a filter of
        // blanks as no filter. With a named filter, an empty price list name never matches.
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("listino");
        QTest::addColumn<bool>("listed");
        QTest::newRow("word in any case") << "estate"
                                          << "Estate 2024" << true;
        QTest::newRow("word at the end") << "estate"
                                         << "Tariffe estate" << true;
        QTest::newRow("capitals typed") << "ESTATE"
                                        << "Tariffe estate" << true;
        QTest::newRow("not there") << "estate"
                                   << "Inverno" << false;
        QTest::newRow("no price list, named filter") << "estate"
                                                     << "" << false;
        QTest::newRow("no price list, no filter") << ""
                                                  << "" << true;
        QTest::newRow("blanks are no filter") << "   "
                                              << "" << true;
        QTest::newRow("a typed leading blank must occur") << " estate"
                                                          << "Estate 2024" << false;
        QTest::newRow("... and does after a word") << " estate"
                                                   << "Tariffe estate" << true;
        QTest::newRow("only A to Z are folded") << "\u00c8"
                                                << "\u00e8 2024" << false;
    }
    void inPriceList()
    {
        QFETCH(QString, filter);
        QFETCH(QString, listino);
        QFETCH(bool, listed);
        QCOMPARE(InPriceList(filter, listino), listed);
        const Accept accept = PriceListAccept(filter);
        // An empty Accept counts as taking every record, so the record test and InPriceList must
        // give the same answer on each row.
        QCOMPARE(!accept || accept(QByteArrayView(
                                record(records::TRecTariffa(), {{"Listino", listino}}).bytes())),
                 listed);
    }

    void priceListLine()
    {
        // The description pads to 55 (25 characters plus 30 blanks), and the price follows the
        // euro sign unpadded.
        const QString line = build(records::TRecTariffa(), PriceListLine(),
                                   {{"DescList", "Scooter 125 cc - 1 giorno"},
                                    {"Tariffa", "Giornaliera"},
                                    {"Veicolo", "Scooter"},
                                    {"Classe", "Euro 5"},
                                    {"Posti", "2"},
                                    {"PrezzoList", "35,50"}});
        QCOMPARE(line, "Scooter 125 cc - 1 giorno" + QString(30, ' ') +
                           "  Tariffa Giornaliera     Scooter               Cl. Euro 5        "
                           "Posti: 2     Prezzo: \u20ac 35,50");
        const QString longer =
            build(records::TRecTariffa(), PriceListLine(),
                  {{"DescList", QString(60, 'x')}, {"PrezzoList", "1234567,00"}});
        // Sixty characters are cut to 55, while a longer price is kept whole.
        QVERIFY(longer.startsWith(QString(55, 'x') + "  Tariffa "));
        QVERIFY(longer.endsWith("\u20ac 1234567,00"));
    }
};

// QTEST_MAIN creates the application object and runs every private slot in declaration order.
QTEST_MAIN(TestListMembers)
#include "tst_listmembers.moc"
