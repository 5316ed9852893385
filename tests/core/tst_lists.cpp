/*
 * Checks the list machinery from single columns up to whole archive passes: pad and join, the line
 * layouts of six lists, the sort key of a LineBuilder, the order given by sortLines and
 * compareLines, filter matching, the passes collect, search, collectSorted and refind, and
 * findNext. Archives are written into a QTemporaryDir as records back to back, sometimes followed
 * by stray bytes. Results are compared by record number, counted from 1 in file order, and by line
 * text. The threaded search of a large archive is held to a plain collect plus a stable sort with
 * compareLines, and ListLines filled through a PassMemory are checked across repeated passes.
 */
#include "core/codec/Cp1252.h"
#include "core/lists/FindNext.h"
#include "core/lists/ListLine.h"
#include "core/lists/Order.h"
#include "core/lists/Search.h"
#include "core/records/ArchiveFile.h"
#include "core/records/Record.h"
#include "core/records/RecordLayout.h"
#include "core/text/Text.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <thread>

using namespace lists;
using records::Record;

namespace {

using Fields = QList<QPair<QString, QString>>;

// A customer record with only the given fields set; every other field stays as an empty record has
// it.
Record customer(const Fields &values)
{
    Record r(records::TRecCliente());
    for (const auto &[field, value] : values)
        r.set(field, value);
    return r;
}

// tailBytes of 'x' after the last record form a partial record, which readers must not count. The
// records keep their order, so record numbers are file positions counted from 1.
void writeArchive(const QString &path, const QList<Record> &records, int tailBytes = 0)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const Record &r : records)
        f.write(r.bytes());
    f.write(QByteArray(tailBytes, 'x'));
}

QStringList linesOf(const ListEntries &entries)
{
    QStringList out;
    for (const ListEntry &e : entries)
        out << e.line;
    return out;
}

// Record numbers in list order; comparing them checks the order and, among equal lines, that file
// order was kept.
QList<qint64> numbersOf(const ListEntries &entries)
{
    QList<qint64> out;
    for (const ListEntry &e : entries)
        out << e.record;
    return out;
}

// Ten fields, in the order that filters_data indexes its texts: 0 is Cognome, 4 is ComuneRes and 9
// is Note.
const QStringList kCustomerFilterFields = {"Cognome",   "Ditta",  "PartitaIva", "CodFisc",
                                           "ComuneRes", "NumPat", "Conducente", "CodiceDest",
                                           "Questioni", "Note"};

} // namespace

class TestLists : public QObject {
    Q_OBJECT
private slots:
    // --- Columns and lines -------------------------------------------------------------------
    void columns_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        // pad trims first, then fills with blanks or cuts to exactly width characters; an accented
        // character counts as one.
        QTest::newRow("shorter is filled") << "ab" << 5 << "ab   ";
        QTest::newRow("longer is cut") << "abcdefg" << 5 << "abcde";
        QTest::newRow("exact") << "abcde" << 5 << "abcde";
        QTest::newRow("trimmed first") << "  ab \t" << 5 << "ab   ";
        QTest::newRow("empty") << "" << 3 << "   ";
        QTest::newRow("zero width") << "ab" << 0 << "";
        QTest::newRow("accented counts one") << "\u00c8rcole" << 3 << "\u00c8rc";
    }
    void columns()
    {
        QFETCH(QString, value);
        QFETCH(int, width);
        QFETCH(QString, expected);
        QCOMPARE(pad(value, width), expected);
        // Whatever the input, the result is exactly width characters long, zero included.
        QCOMPARE(pad(value, width).size(), qsizetype(width));
    }

    void joinedColumn()
    {
        // Both parts are trimmed and joined by one blank: "Rossi Mario" is 11 characters and pads
        // to 12.
        QCOMPARE(join(" Rossi ", " Mario", 12), QStringLiteral("Rossi Mario "));
        // An empty name keeps the joining blank, which the padding then continues.
        QCOMPARE(join("Rossi", "", 7), QStringLiteral("Rossi  "));
        // An empty first part still leaves the blank: " Liberty" is 8 characters, padded to 10.
        QCOMPARE(join("", " Liberty ", 10), QStringLiteral(" Liberty  "));
        // The cut falls after the join: 10 letters, the blank and one letter of the second part
        // make 12.
        QCOMPARE(join("Abcdefghij", "Klmno", 12), QStringLiteral("Abcdefghij K"));
    }

    void lines_data()
    {
        // table indexes both arrays in lines(): 0 customer, 1 call-back, 2 vehicle, 3 tariff, 4
        // booking, 5 planner vehicle.
        QTest::addColumn<int>("table");
        QTest::addColumn<Fields>("values");
        QTest::addColumn<QString>("expected");
        const QString blanks16(16, ' ');
        QTest::newRow("customer")
            << 0 << Fields{{"Cognome", "Rossi"},    {"Nome", "Mario"},
                           {"Recapito", "0612345"}, {"CodFisc", "RSSMRA85T10A562S"},
                           {"TipoPat", "A2"},       {"NumPat", "X9"},
                           {"Note", "VIP"},         {"Questioni", "chiamare"}}
            << QStringLiteral("Rossi Mario                     Tel. 0612345           C.F. "
                              "RSSMRA85T10A562S  Patente: A2          VIP");
        QTest::newRow("customer without phone or note")
            << 0 << Fields{{"Cognome", "Bianchi"}}
            << QStringLiteral("Bianchi                         Tel. ") + blanks16 +
                   QStringLiteral("  C.F. ") + blanks16 + QStringLiteral("  Patente: ") +
                   QString(10, ' ') + QStringLiteral("  ");
        // The call-back line ends with Questioni where the customer line ends with Note; the other
        // columns are the same.
        QTest::newRow("call-back ends with the pending issues")
            << 1
            << Fields{{"Cognome", "Rossi"},
                      {"Nome", "Mario"},
                      {"Note", "VIP"},
                      {"Questioni", "chiamare"}}
            << QStringLiteral("Rossi Mario                     Tel. ") + blanks16 +
                   QStringLiteral("  C.F. ") + blanks16 + QStringLiteral("  Patente: ") +
                   QString(10, ' ') + QStringLiteral("  chiamare");
        // Anno is cut to its 10-character column, while the last column, Km, is unpadded and keeps
        // "12000 km circa" whole.
        QTest::newRow("vehicle")
            << 2
            << Fields{{"Tipo", "Scooter"},
                      {"Marca", "Vespa"},
                      {"Modello", "Primavera"},
                      {"Targa", "AB12345"},
                      {"Proprietario", "Ditta Srl"},
                      {"Anno", "2020-03-01 e oltre"},
                      {"Chilometri", "12000 km circa"}}
            << QStringLiteral("Scooter               Vespa Primavera                 Targa: "
                              "AB12345       Titolare: Ditta Srl                       Anno: "
                              "2020-03-01  Km: 12000 km circa");
        QTest::newRow("tariff")
            << 3 << Fields{{"Codice", "G1"},           {"Tariffa", "Giornaliera"},
                           {"Descrizione", "Scooter"}, {"Veicolo", "Scooter 125"},
                           {"Classe", "Euro 5"},       {"Posti", "2"},
                           {"Importo", "45,00"}}
            << QStringLiteral("G1                    Tariffa Giornaliera     Scooter         "
                              "                     Scooter 125                Cl. Euro 5     "
                              "   Posti: 2      \u20ac 45,00");
        // DataRic "3/6" shows without padding, while the times pad to 5, so "18" ends the line
        // with three blanks.
        QTest::newRow("booking: return date unpadded mid-line, its time padded")
            << 4
            << Fields{{"Marca", "Honda"},         {"Modello", "SH"},   {"Targa", "XY999"},
                      {"Cliente", "Rossi Mario"}, {"Recapito", "333"}, {"DataRit", "01/06/2031"},
                      {"OraRit", "9:30"},         {"DataRic", "3/6"},  {"OraRic", "18"}}
            << QStringLiteral("Honda SH                    Targa: XY999         Rossi Mario   "
                              "             Tel. 333              Da: 01/06/2031  Ore: 9:30   "
                              "A: 3/6  Ore: 18   ");
        QTest::newRow("planner vehicle: seats before engine size, which is never cut")
            << 5
            << Fields{{"Tipo", "Scooter"},      {"Marca", "Piaggio"}, {"Modello", "Liberty 125"},
                      {"Targa", "AB12345"},     {"Posti", "2"},       {"Cilindrata", "125"},
                      {"Proprietario", "Ditta"}}
            << QStringLiteral("Scooter               Piaggio Liberty 125             Targa: "
                              "AB12345         Posti: 2             Cil. 125");
        // Tipo is cut to 20. Modello's 40 characters are cut to 29, after the blank that an empty
        // Marca leaves in the joined 30. Posti's 15 digits are cut to 12, and an empty Cilindrata
        // leaves "  Cil. " at the end.
        QTest::newRow("planner vehicle: long values cut, empty make, no engine size")
            << 5
            << Fields{{"Tipo", QString(25, 'T')},
                      {"Modello", QString(40, 'M')},
                      {"Targa", "X"},
                      {"Posti", QString(15, '9')}}
            << QString(20, 'T') + QStringLiteral("   ") + QString(29, 'M') +
                   QStringLiteral("  Targa: X               Posti: ") + QString(12, '9') +
                   QStringLiteral("  Cil. ");
    }
    void lines()
    {
        QFETCH(int, table);
        QFETCH(Fields, values);
        QFETCH(QString, expected);
        // The two arrays pair by position: the customer and call-back lines share TRecCliente, and
        // the vehicle and planner lines share TRecVeicolo.
        const std::span<const Column> tables[] = {CustomerLine(), CallBackLine(),
                                                  VehicleLine(),  TariffLine(),
                                                  BookingLine(),  PlannerVehicleLine()};
        const records::RecordLayout *layouts[] = {
            &records::TRecCliente(), &records::TRecCliente(),      &records::TRecVeicolo(),
            &records::TRecTariffa(), &records::TRecPrenotazione(), &records::TRecVeicolo()};
        Record r(*layouts[table]);
        for (const auto &[field, value] : values)
            r.set(field, value);
        QCOMPARE(LineBuilder(*layouts[table], tables[table]).build(r), expected);
    }

    // Positions are counted from 1. The name's 30 characters and two blanks put "Tel." at 33.
    // "Tel. ", 16 for the phone and two blanks give 56 for "C.F.", and 5 + 16 + 2 more give 79 for
    // "Patente:", whose value starts 9 later at 88. Its 10 and two blanks give 100 for the note,
    // and "VIP" ends the line at 102.
    void customerLineColumns()
    {
        const QString line = LineBuilder(records::TRecCliente(), CustomerLine())
                                 .build(customer({{"Cognome", "Rossi"},
                                                  {"Nome", "Mario"},
                                                  {"Recapito", "0612345"},
                                                  {"CodFisc", "RSSMRA85T10A562S"},
                                                  {"TipoPat", "A2"},
                                                  {"Note", "VIP"}}));
        QCOMPARE(line.size(), qsizetype(102));
        QCOMPARE(line.indexOf("Tel.") + 1, 33);
        QCOMPARE(line.indexOf("C.F.") + 1, 56);
        QCOMPARE(line.indexOf("Patente:") + 1, 79);
        QCOMPARE(line.indexOf("A2") + 1, 88);
        QCOMPARE(line.indexOf("VIP") + 1, 100);
    }

    // What the sort reads of a line: the values, without the labels every line has at the same
    // places, so that the characters it holds of each line reach into what tells lines apart.
    void sortKeyLeavesLabelsOut()
    {
        const LineBuilder builder(records::TRecCliente(), CustomerLine());
        // The key gathers from bytes, so the built line is first encoded with cp1252::encode.
        const QByteArray line =
            cp1252::encode(builder.build(customer({{"Cognome", "Rossi"},
                                                   {"Nome", "Mario"},
                                                   {"Recapito", "0612345"},
                                                   {"CodFisc", "RSSMRA85T10A562S"},
                                                   {"TipoPat", "A2"},
                                                   {"Note", "VIP"}})));
        const SortKey key = builder.sortKey();
        QByteArray gathered(200, '\0');
        // gather writes up to 200 bytes into the buffer and returns how many it wrote; the buffer
        // is cut to that count.
        gathered.resize(key.gather(line.constData(), line.size(), gathered.data(), 200));
        // Only the values remain: 30 + 16 + 16 + 10 + 3 = 75 bytes of the 102-byte line.
        QCOMPARE(gathered, QByteArray("Rossi Mario").leftJustified(30) +
                               QByteArray("0612345").leftJustified(16) + "RSSMRA85T10A562S" +
                               QByteArray("A2").leftJustified(10) + "VIP");
        // left() counts what was left out: 102 - 75 = 27, the characters of "  Tel. ", "  C.F. ",
        // "  Patente: " and the two blanks before the note.
        QCOMPARE(key.left(), qsizetype(line.size() - gathered.size()));
        // textAt maps a place in the gathered text back into the line. Gathered offset 30 is the
        // phone, at 37 in the line after the name and "  Tel. "; gathered offset 46 is the fiscal
        // code, at 60.
        QCOMPARE(key.textAt(30), line.indexOf("0612345"));
        QCOMPARE(key.textAt(46), line.indexOf("RSSMRA"));
    }

    void unknownFieldIsRefused()
    {
        const Column bad[] = {value("Nessuno", 3)};
        // The unknown field is caught while the LineBuilder is being made, before any line is
        // built.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, LineBuilder(records::TRecCliente(), bad));
    }

    // --- Order -------------------------------------------------------------------------------
    void order_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("expected");
        // Order after folding A to Z to one case: "_" comes after the letters and "È" after "_".
        // Digits and blanks come before letters, and the accented capital comes before its small
        // letter.
        QTest::newRow("letters folded, _ after letters, È after _")
            << QStringList{"rossi mario", "Rossi Anna", "_Bianchi", "\u00c8rcole", "Abate Ugo"}
            << QStringList{"Abate Ugo", "Rossi Anna", "rossi mario", "_Bianchi", "\u00c8rcole"};
        QTest::newRow("prefix first")
            << QStringList{"abc", "ab", "abcd", "a"} << QStringList{"a", "ab", "abc", "abcd"};
        QTest::newRow("digits and blanks before letters")
            << QStringList{"b", " a", "1"} << QStringList{" a", "1", "b"};
        QTest::newRow("accented small after capitals")
            << QStringList{"\u00e8", "\u00c8", "z"} << QStringList{"z", "\u00c8", "\u00e8"};
        QTest::newRow("empty") << QStringList{} << QStringList{};
    }
    void order()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, expected);
        sortLines(lines);
        QCOMPARE(lines, expected);
    }

    // Many lines sharing long beginnings, equal lines and lines that begin others (also lines
    // that go on with NULs only), in every letter case: the order must be the one
    // compareLines() gives, equal lines as they came. Also after a beginning all lines share,
    // longer than what the sort keeps aside of each line, written in either case.
    void orderOfManyLines_data()
    {
        QTest::addColumn<QString>("beginning");
        QTest::newRow("lines alone") << QString();
        QTest::newRow("after a long shared beginning")
            << QStringLiteral("Noleggio modello 12 - 1 giorno                           Tariffa ");
        QTest::newRow(
            "after a vehicle's type, make and model, padded, ending within four characters")
            << QStringLiteral("Scooter               Piaggio Beverly 300               Targa: ");
    }
    void orderOfManyLines()
    {
        QFETCH(QString, beginning);
        // A fixed seed gives the same 3000 lines on every run.
        QRandomGenerator random(7);
        // Parts that begin one another, differ only in case, and hold NUL, U+FFFF and the euro
        // sign, so lines end at many places and often repeat.
        const QStringList parts = {"Marca 1",
                                   "MARCA 1",
                                   "marca 10",
                                   "Marca",
                                   "_x",
                                   "\u00c8",
                                   " ",
                                   "Modello",
                                   "modello 2",
                                   "",
                                   "AB",
                                   "ab",
                                   QString(QChar(0)),
                                   "\uffff",
                                   "\u20ac",
                                   QString("a") + QChar(0)};
        ListEntries entries;
        for (int i = 0; i < 3000; ++i) {
            // Half the lines begin in capitals; compareLines folds A to Z, so both forms sort as
            // one and the parts after them decide.
            QString line = random.bounded(2) ? beginning : beginning.toUpper();
            // From 0 to 5 parts, so some lines are the beginning alone.
            const int n = int(random.bounded(6));
            for (int k = 0; k < n; ++k)
                line += parts[int(random.bounded(parts.size()))];
            // The loop index becomes the record number, so comparing numbers also checks that
            // equal lines keep their order.
            entries.append({line, i});
        }
        ListEntries expected = entries;
        // The reference order: std::stable_sort with compareLines, which keeps equal lines as they
        // came.
        std::stable_sort(expected.begin(), expected.end(),
                         [](const ListEntry &x, const ListEntry &y) {
                             return compareLines(x.line, y.line) < 0;
                         });
        sortLines(entries);
        QCOMPARE(numbersOf(entries), numbersOf(expected));
    }

    void equalLinesKeepFileOrder()
    {
        // "ROSSI" and "rossi" fold to the same text: they are equal and stay as they came.
        ListEntries entries = {{"rossi", 1}, {"ABATE", 2}, {"ROSSI", 3}, {"rossi", 4}};
        sortLines(entries);
        // "ABATE" comes first; the three "rossi" lines fold equal and stay in their order 1, 3, 4.
        QCOMPARE(numbersOf(entries), (QList<qint64>{2, 1, 3, 4}));
        QVERIFY(compareLines("rossi", "ROSSI") == 0);
        // A line that begins another sorts before it.
        QVERIFY(compareLines("ROSSI", "ROSSIa") < 0);
        // "_" sorts after "Z".
        QVERIFY(compareLines("Z", "_") < 0);
    }

    // --- Filters -----------------------------------------------------------------------------
    void filters_data()
    {
        QTest::addColumn<QStringList>("texts"); // ten, in the customer search's order
        QTest::addColumn<QList<qint64>>("listed");
        // 1 Rossi / Milano, 2 Rosato / Roma, 3 Verdi / Milano with three blanks in the notes,
        // 4 Rossi (no town), 5 Èrcole
        auto t = [](std::initializer_list<std::pair<int, QString>> set) {
            QStringList texts(10);
            for (const auto &[i, s] : set)
                texts[i] = s;
            return texts;
        };
        QTest::newRow("none filled: all") << t({}) << QList<qint64>{1, 2, 3, 4, 5};
        QTest::newRow("capitals find small letters") << t({{0, "ROS"}}) << QList<qint64>{1, 2, 4};
        QTest::newRow("two filters: both must occur")
            << t({{0, "ROS"}, {4, "milano"}}) << QList<qint64>{1};
        QTest::newRow("blanks only: not filled, all listed")
            << t({{9, "   "}}) << QList<qint64>{1, 2, 3, 4, 5};
        QTest::newRow("blanks only never stand in for a filled filter")
            << t({{9, "   "}, {0, "zzz"}}) << QList<qint64>{};
        // Stored values carry no trailing blank, so "Rossi " matches no record.
        QTest::newRow("trailing blank must occur") << t({{0, "Rossi "}}) << QList<qint64>{};
        // The blank in " b" occurs inside Verdi's note "a   b".
        QTest::newRow("leading blank inside a field") << t({{9, " b"}}) << QList<qint64>{3};
        // Only A to Z fold: a small è does not find the stored È, while the stored form does.
        QTest::newRow("accented capital does not fold") << t({{0, "\u00e8rc"}}) << QList<qint64>{};
        QTest::newRow("accented as stored") << t({{0, "\u00c8rc"}}) << QList<qint64>{5};
    }
    void filters()
    {
        QFETCH(QStringList, texts);
        QFETCH(QList<qint64>, listed);
        QTemporaryDir dir;
        const QString path = dir.filePath("Clienti.pro");
        writeArchive(path,
                     {customer({{"Cognome", "Rossi"}, {"ComuneRes", "Milano"}}),
                      customer({{"Cognome", "Rosato"}, {"ComuneRes", "Roma"}}),
                      customer({{"Cognome", "Verdi"}, {"ComuneRes", "Milano"}, {"Note", "a   b"}}),
                      customer({{"Cognome", "Rossi"}}), customer({{"Cognome", "\u00c8rcole"}})});
        const FilterSet filters(records::TRecCliente(), kCustomerFilterFields, texts);
        const LineBuilder line(records::TRecCliente(), CustomerLine());
        // collect keeps the file order, so the listed numbers ascend.
        ListEntries found =
            collect(path, line, [&](QByteArrayView r) { return filters.accepts(r); });
        QCOMPARE(numbersOf(found), listed);
    }

    void occursRule_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("expected");
        // A filter that is empty or only blanks never occurs, even in a field holding blanks; a
        // filled one folds case but keeps its own blanks.
        QTest::newRow("empty never") << ""
                                     << "abc" << false;
        QTest::newRow("blanks never") << "  "
                                      << "a  b" << false;
        QTest::newRow("folded") << "AbC"
                                << "xaBcx" << true;
        QTest::newRow("untrimmed") << "ab "
                                   << "ab" << false;
    }
    void occursRule()
    {
        QFETCH(QString, filter);
        QFETCH(QString, field);
        QFETCH(bool, expected);
        QCOMPARE(occurs(filter, field), expected);
        // isFilled is true exactly when something other than blanks was typed.
        QCOMPARE(isFilled(filter), !filter.trimmed().isEmpty());
    }

    // --- Archive passes ----------------------------------------------------------------------
    void searchSortsAndKeepsNumbers()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Clienti.pro");
        // The 100 stray bytes after the fifth record do not make a sixth record.
        writeArchive(path,
                     {customer({{"Cognome", "rossi"}, {"Nome", "mario"}}),
                      customer({{"Cognome", "Rossi"}, {"Nome", "Anna"}}),
                      customer({{"Cognome", "_Bianchi"}}), customer({{"Cognome", "\u00c8rcole"}}),
                      customer({{"Cognome", "Abate"}, {"Nome", "Ugo"}})},
                     100); // a partial record at the end is not a record
        const LineBuilder line(records::TRecCliente(), CustomerLine());
        // A FilterSet with no fields accepts every record; search returns the lines sorted, each
        // still carrying its record number.
        const ListEntries found = search(path, line, FilterSet(records::TRecCliente(), {}, {}));
        // Abate (5), Rossi Anna (2), rossi mario (1), then _Bianchi (3) after the letters and
        // Èrcole (4) last.
        QCOMPARE(numbersOf(found), (QList<qint64>{5, 2, 1, 3, 4}));
        QVERIFY(linesOf(found)[0].startsWith("Abate Ugo "));
        QVERIFY(linesOf(found)[3].startsWith("_Bianchi  "));
    }

    // A search of a large archive reads it in parts on several threads and sorts the lines by
    // their first characters, taken aside, then by the rest: its list must be the one a plain
    // pass and a plain stable sort give. The lines share beginnings longer than what the sort
    // takes aside, differ in case and accents, hold the characters the code page keeps from
    // 0x80 to 0x9F and NULs, end at different places (the unpadded column) and repeat: equal
    // lines keep file order.
    void searchOfLargeArchive_data()
    {
        QTest::addColumn<QStringList>("texts"); // the ten filters of the booking search
        QTest::newRow("no filter") << QStringList(10);
        QStringList marca(10);
        // texts pair with the fields by position, so slot 3 filters Marca.
        marca[3] = "AR";
        QTest::newRow("one filter") << marca;
    }
    void searchOfLargeArchive()
    {
        QFETCH(QStringList, texts);
        const QStringList marche = {
            "Marca",     "MARCA",      "marca",   "M\u00e0rca", "\u00c8rcole", "_x", "\u0152uvre",
            "\u20acuro", "\u0160koda", "\u2018q", "\u017eiga",  "\u00ffa",     ""};
        const QStringList modelli = {"Modello 1",
                                     "MODELLO 1",
                                     "modello 10",
                                     "Modello",
                                     "",
                                     QString("a") + QChar(0) + "b",
                                     "Modello lungo lungo"};
        const QStringList targhe = {"AB123CD", "ab123cd", "AB123CE", ""};
        const QStringList clienti = {"Rossi Mario", "ROSSI MARIO", "Rossi Mari\u00e8",
                                     QString("Rossi") + QChar(0) + "x", ""};
        const QStringList date = {"", "1", "01/01/2024", "01/01/2024x", "\u20ac"};
        const QStringList ore = {"09:30", "9:30", ""};
        QRandomGenerator random(11);
        // Picks an item with the seeded generator, so the archive is the same on every run.
        const auto any = [&](const QStringList &from) {
            return from[int(random.bounded(from.size()))];
        };
        QList<Record> records;
        // One record is reused; each round sets all nine fields, so nothing carries over from the
        // round before.
        Record r(records::TRecPrenotazione());
        for (int n = 0; n < 46000; ++n) {
            r.set(u"Marca", any(marche));
            r.set(u"Modello", any(modelli));
            r.set(u"Targa", any(targhe));
            r.set(u"Cliente", any(clienti));
            r.set(u"Recapito", any(ore));
            r.set(u"DataRit", any(date));
            r.set(u"OraRit", any(ore));
            r.set(u"DataRic", any(date));
            r.set(u"OraRic", any(ore));
            records.append(r);
        }
        QTemporaryDir dir;
        const QString path = dir.filePath("2031.car");
        writeArchive(path, records);
        const QStringList fields = {"DataRit", "DataRic", "Veicolo", "Marca",   "Modello",
                                    "Targa",   "Cliente", "CodFisc", "SedeRit", "SedeRic"};
        const FilterSet filters(records::TRecPrenotazione(), fields, texts);
        const LineBuilder line(records::TRecPrenotazione(), BookingLine());

        // The reference: a plain pass in file order, sorted just below with a stable sort and
        // compareLines.
        ListEntries expected =
            collect(path, line, [&](QByteArrayView rec) { return filters.accepts(rec); });
        // In both data rows the search must have a large list to work on.
        QVERIFY(expected.size() > 5000);
        // sorted copies the file-order list before the reference is sorted; sortLines must later
        // bring it to the same order.
        ListEntries sorted = expected;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const ListEntry &x, const ListEntry &y) {
                             return compareLines(x.line, y.line) < 0;
                         });
        // The threaded search must match the reference in both record numbers and texts.
        const ListEntries found = search(path, line, filters);
        QCOMPARE(numbersOf(found), numbersOf(expected));
        QCOMPARE(linesOf(found), linesOf(expected));
        // A list window's own test of the records goes through the same pass.
        const ListEntries listed =
            collectSorted(path, line, [&](QByteArrayView rec) { return filters.accepts(rec); });
        QCOMPARE(numbersOf(listed), numbersOf(expected));
        QCOMPARE(linesOf(listed), linesOf(expected));
        // The same lines sorted as texts, as the list windows sort what they read.
        sortLines(sorted);
        QCOMPARE(numbersOf(sorted), numbersOf(expected));

        // Into the lines and the memory a window keeps while open: the same lines every time,
        // lines taken before a new pass keep their texts, and the lines a window finds in
        // match their texts exactly, characters outside A to Z and past 0x7F included.
        // A window is told the count once, on its own thread, while the lines are being
        // ordered and made; a window slow over its count gets the same lines in the same order.
        PassMemory memory;
        ListLines into;
        QList<qsizetype> counts;
        bool calledHere = false;
        const std::thread::id here = std::this_thread::get_id();
        // The callback records each count and whether it ran on this thread; the 20 ms sleep makes
        // the window slow, and the lines must still come out the same.
        search(path, line, filters, into, memory, [&](qsizetype lines) {
            counts.append(lines);
            calledHere = std::this_thread::get_id() == here;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        });
        // Exactly one call, carrying the number of lines.
        QCOMPARE(counts, QList<qsizetype>{expected.size()});
        QVERIFY(calledHere);
        QCOMPARE(numbersOf(into.entries()), numbersOf(expected));
        // A copy taken before the next pass reuses into and memory; its texts must survive that
        // pass.
        const ListEntries held = into.entries();
        // A second pass, by collectSorted, into the same ListLines and memory must give the same
        // lines again.
        collectSorted(
            path, line, [&](QByteArrayView rec) { return filters.accepts(rec); }, into, memory);
        QCOMPARE(linesOf(held), linesOf(expected));
        QCOMPARE(linesOf(into.entries()), linesOf(expected));
        // A third pass, by search, must again give the reference order and texts.
        search(path, line, filters, into, memory);
        QCOMPARE(numbersOf(into.entries()), numbersOf(expected));
        QCOMPARE(linesOf(into.entries()), linesOf(expected));
        // Each sought text is lowered once with text::LowerCase and checked on every seventh row
        // against the expected line lowered the same way.
        for (const QString &sought :
             {QString("marca modello 1"), QString("\u00e8rcole"), QString("\u00c8RCOLE"),
              QString("\u20acuro  "), QString("\u0160koda"), QString("ab123ce"),
              QString("a") + QChar(0) + "b", QString("\u00ff"), QString("\u0100")}) {
            const QString lowered = text::LowerCase(sought);
            for (qsizetype row = 0; row < into.size(); row += 7)
                QCOMPARE(into.contains(row, lowered),
                         text::LowerCase(expected[row].line).contains(lowered));
        }
        // A closed window's memory goes back to the system, but for the reserve it names: the
        // work room and the rooms of lines together.
        into.release(memory.spare());
        QVERIFY(!memory.spare()->empty());
        // After trim(kLarge) the spare rooms add up to more than 0 and no more than kLarge;
        // trim(0) leaves none.
        memory.trim(mem::Pages::kLarge);
        std::size_t kept = 0;
        for (const mem::Pages &room : *memory.spare())
            kept += room.size();
        QVERIFY(kept > 0);
        QVERIFY(kept <= mem::Pages::kLarge);
        memory.trim(0);
        QVERIFY(memory.spare()->empty());
    }

    // The texts of a search's lines are made as they are asked for, in any order, and a line
    // taken out of the list takes its text along, whether it was made or not.
    void lineTextsInAnyOrder_data()
    {
        // made and removed hold row numbers in the sorted list. Removals are applied one after
        // another, so each row number counts after the removal before it.
        QTest::addColumn<QList<int>>("made");    // rows whose texts are asked for first
        QTest::addColumn<QList<int>>("removed"); // then the rows taken out, one after the other
        QTest::newRow("a late line made, lines after and before it taken out")
            << QList<int>{3} << QList<int>{4, 1};
        QTest::newRow("none made") << QList<int>{} << QList<int>{0};
        QTest::newRow("all made") << QList<int>{4, 0, 2, 1, 3} << QList<int>{2};
        QTest::newRow("the only line made taken out") << QList<int>{4} << QList<int>{4, 0};
    }
    void lineTextsInAnyOrder()
    {
        QFETCH(QList<int>, made);
        QFETCH(QList<int>, removed);
        QTemporaryDir dir;
        const QString path = dir.filePath("Clienti.pro");
        writeArchive(path, {customer({{"Cognome", "Rossi"}}), customer({{"Cognome", "Abate"}}),
                            customer({{"Cognome", "Bianchi"}}), customer({{"Cognome", "Verdi"}}),
                            customer({{"Cognome", "Neri"}})});
        const LineBuilder line(records::TRecCliente(), CustomerLine());
        const FilterSet all(records::TRecCliente(), {}, {});
        // The plain search gives the reference lines in the same order as the pass into ListLines.
        ListEntries expected = search(path, line, all);
        PassMemory memory;
        ListLines lines;
        search(path, line, all, lines, memory);
        for (const int row : made)
            QCOMPARE(lines.text(row), expected[row].line);
        for (const int row : removed) {
            // The same removal on both lists keeps their rows aligned.
            lines.removeAt(row);
            expected.removeAt(row);
        }
        QCOMPARE(linesOf(lines.entries()), linesOf(expected));
        QCOMPARE(numbersOf(lines.entries()), numbersOf(expected));
    }

    // A line's text is made when it is first asked for, from what the search read: a record
    // another desk changes after the search does not change the line the list shows.
    void lineTextsAreThoseOfTheSearch()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Clienti.pro");
        writeArchive(path, {customer({{"Cognome", "Rossi"}}), customer({{"Cognome", "Abate"}})});
        const LineBuilder line(records::TRecCliente(), CustomerLine());
        PassMemory memory;
        ListLines lines;
        search(path, line, FilterSet(records::TRecCliente(), {}, {}), lines, memory);
        // The archive is rewritten with other names after the pass; the lines must still show what
        // the pass read.
        writeArchive(path, {customer({{"Cognome", "Verdi"}}), customer({{"Cognome", "Bianchi"}})});
        QCOMPARE(lines.size(), qsizetype(2));
        // Sorted, Abate is row 0, as record 2, and Rossi is row 1.
        QVERIFY(lines.text(1).startsWith("Rossi "));
        QVERIFY(lines.text(0).startsWith("Abate "));
        QCOMPARE(lines.record(0), qint64(2));
        // contains takes lowered text and looks only in the line of the given row.
        QVERIFY(lines.contains(1, "rossi"));
        QVERIFY(!lines.contains(1, "verdi"));
    }

    // The lines of a search share one block of memory; each must still be a text of its own.
    void searchLinesAreTextsOfTheirOwn()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Clienti.pro");
        writeArchive(path, {customer({{"Cognome", "Bianchi"}}), customer({{"Cognome", "Abate"}}),
                            customer({{"Cognome", "Rossi"}})});
        const LineBuilder line(records::TRecCliente(), CustomerLine());
        ListEntries found = search(path, line, FilterSet(records::TRecCliente(), {}, {}));
        QCOMPARE(found.size(), qsizetype(3));
        const QStringList before = linesOf(found);
        for (const QString &l : before)
            QCOMPARE(l.utf16()[l.size()], char16_t(0));
        // Changing one line must leave the others as they were.
        found[0].line.append("xyz");
        found[1].line[0] = u'Z';
        QCOMPARE(found[0].line, before[0] + "xyz");
        QCOMPARE(found[1].line, "Z" + before[1].mid(1));
        QCOMPARE(found[2].line, before[2]);
        QString kept = found[2].line;
        // A copy outlives the list it came from and can still grow and be squeezed.
        found.clear();
        QCOMPARE(kept, before[2]);
        kept.append(" fine");
        kept.squeeze();
        QCOMPARE(kept, before[2] + " fine");
    }

    void missingArchiveIsCreatedEmpty()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("2031.car");
        const LineBuilder line(records::TRecPrenotazione(), BookingLine());
        // With no file at the path, collect lists nothing and leaves an empty file there.
        QVERIFY(collect(path, line).isEmpty());
        QVERIFY(QFile::exists(path));
        QCOMPARE(QFile(path).size(), qint64(0));
    }

    void unreadableArchiveThrows()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Clienti.pro");
        writeArchive(path, {customer({{"Cognome", "Rossi"}})});
        // With only the owner's read bit left, both collect and refind must throw FileError, so
        // each opens the file for more than reading.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        const LineBuilder line(records::TRecCliente(), CustomerLine());
        QVERIFY_THROWS_EXCEPTION(FileError, collect(path, line));
        QVERIFY_THROWS_EXCEPTION(FileError, refind(path, line, {"x", 1}));
    }

    void refindTakesTheChosenRecord_data()
    {
        QTest::addColumn<qint64>("chosen");
        QTest::addColumn<QString>("chosenLine");
        // CustomerLine does not show Ditta, so records 1 and 2 give the same line; Ditta tells
        // which record refind took.
        QTest::addColumn<qint64>("expected"); // 0: nothing
        // Records 1 and 2 give equal lines; record 3 another one.
        const QString rossi = LineBuilder(records::TRecCliente(), CustomerLine())
                                  .build(customer({{"Cognome", "Rossi"}, {"Nome", "Mario"}}));
        QTest::newRow("first of two equal lines") << qint64(1) << rossi << qint64(1);
        QTest::newRow("second of two equal lines") << qint64(2) << rossi << qint64(2);
        // Record 3 gives another line, so refind falls back to the last record with the chosen
        // line, record 2.
        QTest::newRow("chosen record changed meanwhile: last equal line")
            << qint64(3) << rossi << qint64(2);
        // A record past the end gets the same fallback, record 2.
        QTest::newRow("chosen record beyond the end: last equal line")
            << qint64(9) << rossi << qint64(2);
        QTest::newRow("trailing blanks do not matter") << qint64(1) << rossi + "   " << qint64(1);
        // No record gives "Nessuno", so there is no result, written as expected 0.
        QTest::newRow("line given by no record") << qint64(1) << QString("Nessuno") << qint64(0);
    }
    void refindTakesTheChosenRecord()
    {
        QFETCH(qint64, chosen);
        QFETCH(QString, chosenLine);
        QFETCH(qint64, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("Clienti.pro");
        writeArchive(path, {customer({{"Cognome", "Rossi"}, {"Nome", "Mario"}, {"Ditta", "1"}}),
                            customer({{"Cognome", "Rossi"}, {"Nome", "Mario"}, {"Ditta", "2"}}),
                            customer({{"Cognome", "Verdi"}, {"Ditta", "3"}})});
        const LineBuilder line(records::TRecCliente(), CustomerLine());
        // Picked pairs the chosen line with its record number.
        const std::optional<Picked> picked = refind(path, line, {chosenLine, chosen});
        QCOMPARE(picked.has_value(), expected != 0);
        if (picked) {
            QCOMPARE(picked->record, expected);
            Record r(records::TRecCliente());
            // The returned bytes are loaded into a record; Ditta must equal the expected number,
            // so the bytes belong to the record named.
            r.setBytes(picked->bytes);
            QCOMPARE(r.get(u"Ditta"), QString::number(expected));
        }
    }

    // --- Find next ---------------------------------------------------------------------------
    void findNext_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("last");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("row");
        // Matching folds A to Z, so "ros" matches "ROSSI" at row 1 and "rosato" at row 4.
        const QStringList five = {"abate", "ROSSI", "verdi", "bianchi", "rosato"};
        // A text is new when its lowered form differs from last. A new text searches from row 0,
        // testing it too, while the same text starts after the selection and wraps to the top.
        // With no match the row stays at the selection, and -1 counts as row 0.
        QTest::newRow("new text from the top") << five << 3 << "ros"
                                               << "" << true << 1;
        QTest::newRow("same text: after the selection") << five << 1 << "ROS"
                                                        << "ros" << true << 4;
        QTest::newRow("same text: round to the top") << five << 4 << "ros"
                                                     << "ros" << true << 1;
        QTest::newRow("new text tests the first line at once") << five << 2 << "aba"
                                                               << "ros" << true << 0;
        QTest::newRow("same text, one match: stays on it") << five << 2 << "verdi"
                                                           << "verdi" << true << 2;
        QTest::newRow("no match: selection kept") << five << 3 << "zzz"
                                                  << "" << false << 3;
        QTest::newRow("no selection counts as the first line") << five << -1 << "zzz"
                                                               << "" << false << 0;
        // An empty text finds nothing, the text is not trimmed ("rossi " is not in "ROSSI"), and
        // accented letters are not folded.
        QTest::newRow("empty text finds nothing") << five << 2 << ""
                                                  << "" << false << 2;
        QTest::newRow("untrimmed text") << five << 0 << "rossi "
                                        << "" << false << 0;
        QTest::newRow("accented letters not folded") << QStringList{"\u00c8rcole"} << 0 << "\u00e8"
                                                     << "" << false << 0;
        QTest::newRow("one line, same text") << QStringList{"a"} << 0 << "a"
                                             << "a" << true << 0;
    }
    void findNext()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, selected);
        QFETCH(QString, text);
        QFETCH(QString, last);
        QFETCH(bool, found);
        QFETCH(int, row);
        const FindStep step = lists::findNext(lines, selected, text, last);
        // The list holds lines, so emptyList must stay unset here.
        QVERIFY(!step.emptyList);
        QCOMPARE(step.found, found);
        QCOMPARE(step.row, row);
        // lastSearch is the text lowered, ready to be passed back as last on the next press.
        QCOMPARE(step.lastSearch, text::LowerCase(text));
    }

    void findNextSteps()
    {
        // Matches on lines 2 and 5 (rows 1 and 4): three presses give 2, 5, 2.
        const QStringList lines = {"a", "ros 1", "b", "c", "ROS 2"};
        QString last;
        int row = 0;
        QList<int> seen;
        for (int i = 0; i < 3; ++i) {
            // Each press passes back the row and lastSearch of the one before, as a window would.
            // The first press is a new text from the top and gives row 1; the next starts after
            // row 1 and gives row 4; the third wraps round to row 1.
            const FindStep step = lists::findNext(lines, row, "ros", last);
            row = step.row;
            last = step.lastSearch;
            seen << row + 1;
        }
        QCOMPARE(seen, (QList<int>{2, 5, 2}));
        // An empty list: nothing to search, the memory unchanged.
        const FindStep empty = lists::findNext({}, -1, "ros", "old");
        QVERIFY(empty.emptyList);
        QCOMPARE(empty.lastSearch, QStringLiteral("old"));
    }
};

// QTEST_GUILESS_MAIN runs the slots with only a QCoreApplication, no GUI application object.
QTEST_GUILESS_MAIN(TestLists)
#include "tst_lists.moc"
