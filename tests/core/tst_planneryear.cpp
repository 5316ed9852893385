/*
 * Checks the planner's year: its day cells, the file that holds them, and the texts shown around
 * them. Days are cells 0 to 365 in calendar order, with 29 February always at 59; each has a
 * lower-case key such as gen_01, a capitalised control part and a month name. A year is saved as
 * one fixed record of vehicle fields followed by one 51-byte day field per cell, each a length
 * byte then Windows-1252 text. init points the program folder at a temporary directory and cleanup
 * empties it, so YearFilePath, LoadYear and SaveYear work there and no file or right carries over
 * to the next test.
 */
#include "core/env/Environment.h"
#include "core/env/FileSystem.h"
#include "core/planner/PlannerYear.h"
#include "support/Files.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace planner;

namespace {

// Every day free: kDays empty texts, the shape YearRecord and SaveYear take.
QStringList freeYear()
{
    return QStringList(QList<QString>(kDays));
}

// The length byte and the text of one field, as they lie in the file.
QByteArray field(const QByteArray &record, int offset)
{
    // The byte at offset holds the stored length, and mid takes it plus that many bytes:
    // \x07Scooter gives 8 bytes. The unsigned cast keeps lengths above 127 from turning negative.
    return record.mid(offset, 1 + static_cast<unsigned char>(record.at(offset)));
}

// Day fields start at 184, right after the plate field at 153 with its length byte and 30 bytes of
// text. Each day then takes 51 bytes, so day 59 sits at 184 + 51 * 59 = 3193.
int dayOffset(int index)
{
    return 184 + 51 * index;
}

// Its four texts land in the record's first four fields in this order, 51 bytes apart.
const Vehicle kScooter{QStringLiteral("Scooter"), QStringLiteral("Piaggio"),
                       QStringLiteral("Liberty 125"), QStringLiteral("AB12345")};

} // namespace

class TestPlannerYear : public QObject {
    Q_OBJECT
private slots:
    // Every path YearFilePath builds starts from this folder.
    void init() { env::SetProgramFolder(m_dir.path()); }
    void cleanup()
    {
        // Undo what a test did to the folder's rights, then start the next from an empty one.
        QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner);
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        env::SetProgramFolder(QString());
    }

    // Rows sit on month edges. Since 29 February is cell 59 in every year, 1 March is always 60
    // and 31 December 365, whatever the year.
    void daysInCalendarOrder_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("month");
        QTest::newRow("first") << 0 << "gen_01"
                               << "Gen_01"
                               << "gennaio";
        QTest::newRow("31 January") << 30 << "gen_31"
                                    << "Gen_31"
                                    << "gennaio";
        QTest::newRow("28 February") << 58 << "feb_28"
                                     << "Feb_28"
                                     << "febbraio";
        QTest::newRow("29 February") << 59 << "feb_29"
                                     << "Feb_29"
                                     << "febbraio";
        QTest::newRow("1 March") << 60 << "mar_01"
                                 << "Mar_01"
                                 << "marzo";
        QTest::newRow("30 April") << 120 << "apr_30"
                                  << "Apr_30"
                                  << "aprile";
        QTest::newRow("1 October") << 274 << "ott_01"
                                   << "Ott_01"
                                   << "ottobre";
        QTest::newRow("30 November") << 334 << "nov_30"
                                     << "Nov_30"
                                     << "novembre";
        QTest::newRow("last") << 365 << "dic_31"
                              << "Dic_31"
                              << "dicembre";
    }
    // Each row is checked both ways: index to key, control part and month name, then key and
    // month/day back to the same index.
    void daysInCalendarOrder()
    {
        QFETCH(int, index);
        QFETCH(QString, key);
        QFETCH(QString, part);
        QFETCH(QString, month);
        QCOMPARE(Key(index), key);
        QCOMPARE(ControlPart(index), part);
        QCOMPARE(MonthName(DayAt(index).month), month);
        QCOMPARE(IndexOfKey(key), index);
        QCOMPARE(IndexOf(DayAt(index).month, DayAt(index).day), index);
    }

    // The set catches any two cells that share a key; the count must equal kDays.
    void everyKeyLeadsBackToItsDay()
    {
        QSet<QString> keys;
        for (int i = 0; i < kDays; ++i) {
            keys << Key(i);
            QCOMPARE(IndexOfKey(Key(i)), i);
        }
        QCOMPARE(keys.size(), kDays);
    }

    // Keys must match exactly, so each of these gives -1: an impossible day, day 00 or 32, upper
    // case, a missing leading zero, outer blanks, another separator or an unknown month. feb_29 is
    // not here because that cell exists every year.
    void noCellForDaysNoMonthHas_data()
    {
        QTest::addColumn<QString>("key");
        for (const char *k :
             {"feb_30", "feb_31", "apr_31", "giu_31", "set_31", "nov_31", "gen_32", "gen_00",
              "Gen_01", "gen_1", " gen_01", "gen_01 ", "gen-01", "xyz_01", "gen_0a", ""})
            QTest::newRow(k) << QString::fromLatin1(k);
    }
    void noCellForDaysNoMonthHas()
    {
        QFETCH(QString, key);
        QCOMPARE(IndexOfKey(key), -1);
    }

    // Booked means something is left after the blanks are dropped. Tab, CR, LF and the 0x01
    // control count as blanks; a lone dot does not.
    void bookedMeansTrimmedTextNotEmpty_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("booked");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blanks") << "   " << false;
        QTest::newRow("controls") << QString::fromLatin1("\t\r\n\x01 ", 5) << false;
        QTest::newRow("name") << "Rossi" << true;
        QTest::newRow("padded name") << "  Rossi  " << true;
        QTest::newRow("dot") << "." << true;
    }
    void bookedMeansTrimmedTextNotEmpty()
    {
        QFETCH(QString, text);
        QFETCH(bool, booked);
        QCOMPARE(IsBooked(text), booked);
    }

    // The padded name is stored trimmed. Sixty letters are clipped to the field's 50 with a length
    // byte of 50. Caffè is stored one byte per letter, and a free day keeps its length byte at 0.
    void recordLaysOutVehicleAndDays()
    {
        QStringList days = freeYear();
        days[0] = QStringLiteral("  Rossi  ");
        days[59] = QStringLiteral(" Neri ");
        days[365] = QString(60, u'x'); // longer than a day text
        days[100] = QStringLiteral("Caffè");
        const QByteArray r = YearRecord(kScooter, days);
        QCOMPARE(r.size(), kRecordSize);
        QCOMPARE(field(r, 0), QByteArray("\x07Scooter"));
        QCOMPARE(field(r, 51), QByteArray("\x07Piaggio"));
        QCOMPARE(field(r, 102), QByteArray("\x0BLiberty 125"));
        QCOMPARE(field(r, 153), QByteArray("\x07"
                                           "AB12345"));
        QCOMPARE(field(r, dayOffset(0)), QByteArray("\x05Rossi"));
        QCOMPARE(dayOffset(59), 3193);
        QCOMPARE(field(r, dayOffset(59)), QByteArray("\x04Neri"));
        QCOMPARE(field(r, dayOffset(100)), QByteArray("\x05"
                                                      "Caff\xE8"));
        QCOMPARE(field(r, dayOffset(365)), QByteArray(1, char(50)) + QByteArray(50, 'x'));
        // 184 + 51 * 366 = 18850: the last day field ends the record exactly.
        QCOMPARE(dayOffset(365) + 51, kRecordSize);
        QCOMPARE(r.at(dayOffset(1)), char(0));
    }

    // Each row: the file as it lies before the showing, what the load finds, what the close
    // leaves in the file.
    void loadAndSave_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QByteArray>("tailAfter");

        QStringList days = freeYear();
        days[2] = QStringLiteral("Bianchi");
        // Vehicle{} leaves the vehicle fields empty, and only cell 2 is booked, so a good load
        // shows Bianchi there.
        const QByteArray full = YearRecord(Vehicle{}, days);
        // Bytes after the first record; the rows check that a save rewrites only the first
        // kRecordSize bytes and keeps this tail, whole or partial.
        const QByteArray later(18850, 'L');
        QTest::newRow("missing") << QByteArray() << false << int(LoadOutcome::Missing)
                                 << QByteArray();
        // An existing empty file reads as a free year. A file shorter than one record, whether by
        // 100 bytes or by one, is Damaged.
        QTest::newRow("empty") << QByteArray() << true << int(LoadOutcome::Free) << QByteArray();
        QTest::newRow("short") << QByteArray(100, 'S') << true << int(LoadOutcome::Damaged)
                               << QByteArray();
        QTest::newRow("one byte short")
            << full.left(kRecordSize - 1) << true << int(LoadOutcome::Damaged) << QByteArray();
        QTest::newRow("one record") << full << true << int(LoadOutcome::Read) << QByteArray();
        QTest::newRow("two records") << full + later << true << int(LoadOutcome::Read) << later;
        QTest::newRow("record and a half")
            << full + later.left(7) << true << int(LoadOutcome::Read) << later.left(7);
    }
    void loadAndSave()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, exists);
        QFETCH(int, outcome);
        QFETCH(QByteArray, tailAfter);
        const QString path = YearFilePath(QStringLiteral("AB12345"), QStringLiteral("2025"));
        QCOMPARE(path, m_dir.path() + QStringLiteral("/Prenotazioni veicolo targa AB12345 anno "
                                                     "2025.pln"));
        // The missing row writes nothing, so the load finds no file at all.
        if (exists)
            writeAll(path, before);

        const LoadResult loaded = LoadYear(path);
        QCOMPARE(int(loaded.outcome), outcome);
        // Whatever the outcome, the load hands back kDays texts, all empty unless the record was
        // read.
        QCOMPARE(loaded.days.size(), kDays);
        QCOMPARE(loaded.days.at(2),
                 outcome == int(LoadOutcome::Read) ? QStringLiteral("Bianchi") : QString());
        // A first showing leaves an empty file behind.
        QVERIFY(QFile::exists(path));
        // Only a missing file is created, and created empty; other rows keep their bytes until the
        // save.
        if (!exists)
            QCOMPARE(readAll(path), QByteArray());

        QStringList days = loaded.days.toList();
        days[4] = QStringLiteral("Verdi");
        // The save puts vehicle and days in the first record and must carry any tail through
        // unchanged; a second load then returns exactly the days saved.
        SaveYear(path, kScooter, days);
        const QByteArray after = readAll(path);
        QCOMPARE(after.size(), kRecordSize + tailAfter.size());
        QCOMPARE(after.left(kRecordSize), YearRecord(kScooter, days));
        QCOMPARE(after.mid(kRecordSize), tailAfter);
        QCOMPARE(LoadYear(path).days.toList(), days);
    }

    // Loading trims each day text and never reads past its field. Length 200 reads only the
    // 50-byte width, blank texts come back empty, and bytes E8 and 80 become è and €.
    void loadTrimsAndClampsDayTexts()
    {
        QByteArray r = YearRecord(Vehicle{}, freeYear());
        r.replace(dayOffset(0), 8, QByteArray("\x07  Rossi"));
        r.replace(dayOffset(1), 4, QByteArray("\x03   "));
        // A damaged length byte reads as the field's width, never into the next day.
        r[dayOffset(2)] = char(200);
        r.replace(dayOffset(2) + 1, 50, QByteArray(50, 'y'));
        // Only the text shrinks in place; day 4 stays zeroed as YearRecord left it, and so loads
        // as free.
        r.replace(dayOffset(3), 3, QByteArray("\x02no"));
        // Windows-1252 letters between blanks, next to free days.
        r.replace(dayOffset(5), 9, QByteArray("\x08 N\xE8ri \x80 "));
        const QString path = YearFilePath(QStringLiteral("X"), QStringLiteral("2025"));
        writeAll(path, r);
        const YearDays days = LoadYear(path).days;
        QCOMPARE(days.at(0), QStringLiteral("Rossi"));
        QCOMPARE(days.at(1), QString());
        QCOMPARE(days.at(2), QString(50, u'y'));
        QCOMPARE(days.at(3), QStringLiteral("no"));
        QCOMPARE(days.at(4), QString());
        QCOMPARE(days.at(5), QStringLiteral("N\u00E8ri \u20AC"));
        QCOMPARE(days.at(kDays - 1), QString());
    }

    // A file the owner may only read still loads as Read. SaveYear then throws FileError and
    // leaves the bytes as they were.
    void readOnlyFileStillShowsItsBookings()
    {
        QStringList days = freeYear();
        days[10] = QStringLiteral("Rossi");
        const QString path = YearFilePath(QStringLiteral("RO1"), QStringLiteral("2025"));
        const QByteArray before = YearRecord(kScooter, days);
        writeAll(path, before);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        const LoadResult loaded = LoadYear(path);
        QCOMPARE(int(loaded.outcome), int(LoadOutcome::Read));
        QCOMPARE(loaded.days.at(10), QStringLiteral("Rossi"));
        // Its save is refused and leaves it whole.
        QVERIFY_THROWS_EXCEPTION(FileError, SaveYear(path, kScooter, freeYear()));
        QCOMPARE(readAll(path), before);
    }

    // With write but no read permission the load reports Failed. The bytes are compared only after
    // read rights are given back, and they are unchanged.
    void unreadableFileIsAFailedLoad()
    {
        const QString path = YearFilePath(QStringLiteral("NR1"), QStringLiteral("2025"));
        const QByteArray before = YearRecord(kScooter, freeYear());
        writeAll(path, before);
        QFile::setPermissions(path, QFileDevice::WriteOwner);
        QCOMPARE(int(LoadYear(path).outcome), int(LoadOutcome::Failed));
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(readAll(path), before);

        // A folder in the file's place can be neither read nor replaced.
        const QString dirPath = YearFilePath(QStringLiteral("DIR"), QStringLiteral("2025"));
        QVERIFY(QDir().mkpath(dirPath));
        QCOMPARE(int(LoadYear(dirPath).outcome), int(LoadOutcome::Failed));
        QVERIFY_THROWS_EXCEPTION(FileError, SaveYear(dirPath, kScooter, freeYear()));
        QVERIFY(QFileInfo(dirPath).isDir());
    }

    // In a folder the program may not write, a missing year still loads as Missing but without the
    // empty file a first showing leaves. The refused save also leaves the folder empty.
    void readOnlyFolderCreatesNothing()
    {
        const QString path = YearFilePath(QStringLiteral("AB12345"), QStringLiteral("2025"));
        QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QCOMPARE(int(LoadYear(path).outcome), int(LoadOutcome::Missing));
        QVERIFY(!QFile::exists(path));
        QVERIFY_THROWS_EXCEPTION(FileError, SaveYear(path, kScooter, freeYear()));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList());
    }

    void fileNameRules_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("plateFits");
        QTest::addColumn<bool>("fourDigits");
        QTest::newRow("plate") << "AB12345" << true << false;
        QTest::newRow("year") << "2025" << true << true;
        QTest::newRow("year 0000") << "0000" << true << true;
        QTest::newRow("inner blank") << "AB 123" << true << false;
        QTest::newRow("slash") << "AB/12" << false << false;
        QTest::newRow("backslash") << "AB\\12" << false << false;
        QTest::newRow("colon") << "AB:1" << false << false;
        QTest::newRow("star") << "A*" << false << false;
        QTest::newRow("question") << "A?" << false << false;
        QTest::newRow("quote") << "A\"" << false << false;
        QTest::newRow("less") << "A<" << false << false;
        QTest::newRow("greater") << "A>" << false << false;
        QTest::newRow("bar") << "A|" << false << false;
        QTest::newRow("tab") << "A\tB" << false << false;
        QTest::newRow("three digits") << "202" << true << false;
        QTest::newRow("five digits") << "20255" << true << false;
        QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("٢٠٢٥") << true << false;
        QTest::newRow("padded year") << " 202" << true << false;
    }
    void fileNameRules()
    {
        QFETCH(QString, value);
        QFETCH(bool, plateFits);
        QFETCH(bool, fourDigits);
        QCOMPARE(PlateFitsFileName(value), plateFits);
        QCOMPARE(IsFourDigitYear(value), fourDigits);
    }

    // BookedLines lists booked cells in calendar order: a two-digit day, the month name padded to
    // a fixed width, then the trimmed text. Blank cells are left out, so a free year gives no
    // lines.
    void bookedDaysList()
    {
        QStringList days = freeYear();
        days[0] = QStringLiteral("  Rossi  ");
        // IndexOf takes month then day, so IndexOf(3, 3) is 3 March.
        days[IndexOf(3, 3)] = days[IndexOf(3, 4)] = days[IndexOf(3, 5)] = QStringLiteral("Bianchi");
        days[IndexOf(9, 7)] = QStringLiteral("Rossi");
        days[IndexOf(9, 30)] = QStringLiteral("Gialli");
        days[kFebruary29] = QStringLiteral("Neri");
        days[365] = QStringLiteral("Verdi");
        days[200] = QStringLiteral("   ");
        const QStringList expected = {"01 gennaio     Rossi",   "29 febbraio    Neri",
                                      "03 marzo       Bianchi", "04 marzo       Bianchi",
                                      "05 marzo       Bianchi", "07 settembre   Rossi",
                                      "30 settembre   Gialli",  "31 dicembre    Verdi"};
        QCOMPARE(BookedLines(days), expected);
        QCOMPARE(BookedLines(freeYear()), QStringList());
        // The text starts at the sixteenth character in every month.
        for (int m = 1; m <= 12; ++m)
            QCOMPARE(BookedLine(IndexOf(m, 1), QStringLiteral("x")).indexOf(u'x', 3), 15);
    }

    // Titles trim their parts but keep the blanks between them when a part is empty, so a list
    // title with no make or model has three blanks before anno. The footer writes dd/MM/yyyy and
    // hh:mm:ss, and memo names put txt before the control part. The grid marks a booked cell with
    // X and a free one with a blank.
    void titlesAndFooter()
    {
        QCOMPARE(BookedListTitle(QString(), QString(), QStringLiteral("2025")),
                 QStringLiteral("Riepilogo prenotazioni veicolo   anno 2025"));
        QCOMPARE(BookedListTitle(QStringLiteral(" Piaggio "), QStringLiteral("Liberty 125"),
                                 QStringLiteral(" 2025 ")),
                 QStringLiteral("Riepilogo prenotazioni veicolo Piaggio Liberty 125 anno 2025"));
        QCOMPARE(GridTitle(QStringLiteral(" 2024")),
                 QStringLiteral("PLANNER PRENOTAZIONI ANNO 2024"));
        QCOMPARE(GridTitle(QString()), QStringLiteral("PLANNER PRENOTAZIONI ANNO "));
        QCOMPARE(GridFooter(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))),
                 QStringLiteral("Stampa eseguita in data 05/03/2024 alle ore 14:07:09"));
        QCOMPARE(GridMemoName(0), QStringLiteral("txtGen_01"));
        QCOMPARE(GridMemoName(kFebruary29), QStringLiteral("txtFeb_29"));
        QCOMPARE(GridMark(true), QStringLiteral("X"));
        QCOMPARE(GridMark(false), QStringLiteral(" "));
    }

    // OpenDay trims year, make, model and cell text. The heading writes the day without a leading
    // zero. The vehicle joins make and model with one blank even when either is empty, so an empty
    // pair gives a single blank.
    void dayOpening_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("marca");
        QTest::addColumn<QString>("modello");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<QString>("text");
        QTest::newRow("5 March") << IndexOf(3, 5) << "2025"
                                 << "Piaggio"
                                 << "Liberty 125"
                                 << ""
                                 << "mar_05"
                                 << "Prenotazione del 5 marzo 2025"
                                 << "Piaggio Liberty 125"
                                 << "";
        QTest::newRow("booked, padded") << IndexOf(10, 1) << " 2025 "
                                        << " Honda "
                                        << " SH "
                                        << "  Rossi 333  "
                                        << "ott_01"
                                        << "Prenotazione del 1 ottobre 2025"
                                        << "Honda SH"
                                        << "Rossi 333";
        QTest::newRow("9 November") << IndexOf(11, 9) << "2026"
                                    << ""
                                    << ""
                                    << ""
                                    << "nov_09"
                                    << "Prenotazione del 9 novembre 2026"
                                    << " "
                                    << "";
        QTest::newRow("no model") << 365 << "2025"
                                  << "Vespa"
                                  << ""
                                  << ""
                                  << "dic_31"
                                  << "Prenotazione del 31 dicembre 2025"
                                  << "Vespa "
                                  << "";
        QTest::newRow("no year") << 0 << ""
                                 << ""
                                 << "GTS"
                                 << ""
                                 << "gen_01"
                                 << "Prenotazione del 1 gennaio "
                                 << " GTS"
                                 << "";
        QTest::newRow("29 February 2024") << kFebruary29 << "2024"
                                          << ""
                                          << ""
                                          << ""
                                          << "feb_29"
                                          << "Prenotazione del 29 febbraio 2024"
                                          << " "
                                          << "";
    }
    void dayOpening()
    {
        QFETCH(int, index);
        QFETCH(QString, year);
        QFETCH(QString, marca);
        QFETCH(QString, modello);
        QFETCH(QString, cell);
        const DayOpening o = OpenDay(index, year, marca, modello, cell);
        QTEST(o.key, "key");
        QTEST(o.heading, "heading");
        QTEST(o.vehicle, "vehicle");
        QTEST(o.text, "text");
    }

    // Only cell 59 can be refused: 2024 and 2000 open, while 2025, 1900 and 0000 are refused. A
    // padded year is trimmed before the check, and cells 58 and 60 always open.
    void only29FebruaryOfACommonYearIsRefused_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("date"); // empty: the day opens
        QTest::newRow("2024") << kFebruary29 << "2024"
                              << "";
        QTest::newRow("2000") << kFebruary29 << "2000"
                              << "";
        QTest::newRow("2025") << kFebruary29 << "2025"
                              << "29/02/2025";
        QTest::newRow("1900") << kFebruary29 << "1900"
                              << "29/02/1900";
        QTest::newRow("year 0000") << kFebruary29 << "0000"
                                   << "29/02/0000";
        QTest::newRow("padded 2025") << kFebruary29 << " 2025 "
                                     << "29/02/2025";
        QTest::newRow("28 February 2025") << 58 << "2025"
                                          << "";
        QTest::newRow("1 March 2025") << 60 << "2025"
                                      << "";
    }
    void only29FebruaryOfACommonYearIsRefused()
    {
        QFETCH(int, index);
        QFETCH(QString, year);
        QFETCH(QString, date);
        const QString refusal = DayRefusal(index, year);
        // An empty expected date means the day opens, so the refusal must be empty too.
        if (date.isEmpty()) {
            QCOMPARE(refusal, QString());
            return;
        }
        QCOMPARE(refusal, QStringLiteral("Attenzione: la data ") + date +
                              QStringLiteral(" non esiste.\n\r\n\rPer poter effettuare la "
                                             "prenotazione è necessario indicare una data "
                                             "valida."));
    }

private:
    // One temporary folder serves the whole test object; cleanup empties and recreates it between
    // tests rather than making a new one.
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestPlannerYear)
#include "tst_planneryear.moc"
