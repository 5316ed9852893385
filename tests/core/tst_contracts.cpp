/*
 * Checks the contract module from outside. It covers the day count of a rental under a zone with
 * clock changes, the constants that set the Moto and Scooter variants apart, the help text, and
 * how the eight standing values are stored in the "Contratti DID" section of an INI file. The INI
 * tests write through contracts::WriteStandingData or ini::WriteStrings into a temporary folder
 * and compare the raw bytes, so line endings, key order and letter case are all pinned exactly.
 * The logo test samples single pixel rows of the built-in pictures rather than comparing whole
 * images.
 */
#include "support/Files.h"

#include "core/contracts/Contratti.h"
#include "core/env/FileSystem.h"
#include "core/ini/IniFile.h"
#include "core/pictures/Pictures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>

namespace {

// Builds the eight standing values in the order the section stores them, as the expected bytes
// below show. Index 0 is written as Ditta Rigo 1, index 2 as Luogo and index 5 as Foro; every
// other slot stays empty.
QStringList standing(const QString &ditta, const QString &luogo = QString(),
                     const QString &foro = QString())
{
    return {ditta, QString(), luogo, QString(), QString(), foro, QString(), QString()};
}

} // namespace

class TestContracts : public QObject {
    Q_OBJECT
private slots:
    // The count is the number of calendar days between the two dates, with a same-day rental
    // raised to one. For example, 28 February to 1 March 2024 passes over 29 February and gives 2.
    void rentalDays_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<int>("days");
        QTest::newRow("same day counts one") << QDate(2025, 3, 1) << QDate(2025, 3, 1) << 1;
        QTest::newRow("next day") << QDate(2025, 3, 1) << QDate(2025, 3, 2) << 1;
        QTest::newRow("four days") << QDate(2025, 3, 1) << QDate(2025, 3, 5) << 4;
        QTest::newRow("leap February") << QDate(2024, 2, 28) << QDate(2024, 3, 1) << 2;
        // 29 to 31 March and 25 to 27 October 2025 each span a night on which Europe/Rome moves
        // its clock.
        QTest::newRow("clocks go forward") << QDate(2025, 3, 29) << QDate(2025, 3, 31) << 2;
        QTest::newRow("clocks go back") << QDate(2025, 10, 25) << QDate(2025, 10, 27) << 2;
        QTest::newRow("across the year") << QDate(2024, 12, 31) << QDate(2025, 1, 1) << 1;
    }
    void rentalDays()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(int, days);
        // Under a zone whose nights change the clock, a count from seconds would be off by one.
        const QByteArray oldTz = qgetenv("TZ");
        // tzset makes the C library read TZ again now, so any local-time conversion inside
        // RentalDays uses Rome rather than the machine's own zone.
        qputenv("TZ", "Europe/Rome");
        tzset();
        QCOMPARE(contracts::RentalDays(start, end), days);
        // qgetenv gives an empty array both for an unset TZ and an empty one, so either case ends
        // with TZ unset. The second tzset puts the C library back on the restored value.
        if (oldTz.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", oldTz);
        tzset();
    }

    void variantsDifferOnlyInTheirValues()
    {
        // Both variants come back by reference. The address comparison at the end shows that
        // VariantOf(Kind::Scooter) hands back the very object Scooter() returns, not an equal
        // copy.
        const contracts::Variant &m = contracts::Moto();
        const contracts::Variant &s = contracts::Scooter();
        QCOMPARE(QLatin1String(m.archiveName), QLatin1String("Contratti_DID_Moto.pro"));
        QCOMPARE(QLatin1String(s.archiveName), QLatin1String("Contratti_DID_Scooter.pro"));
        QCOMPARE(QLatin1String(m.callerKeyword), QLatin1String("contratti_did_moto"));
        QCOMPARE(QLatin1String(s.callerKeyword), QLatin1String("contratti_did_scooter"));
        QCOMPARE(QLatin1String(s.startKeyword), QLatin1String("did_scooter_datainizio"));
        // The caption keeps its leading blank and is compared as UTF-8 text.
        QCOMPARE(QString::fromUtf8(s.caption),
                 QStringLiteral(" Velarion - Contratti D.I.D. Scooter"));
        QCOMPARE(&contracts::VariantOf(contracts::Kind::Scooter), &s);
    }

    void helpIsTheLaunchersContractTopic()
    {
        // HelpParagraphs is checked only by its count of ten and by a marker phrase in the first,
        // second and last paragraph.
        const QStringList p = contracts::HelpParagraphs();
        QCOMPARE(p.size(), 10);
        QVERIFY(p.first().startsWith(QStringLiteral("L'app Contratti D.I.D. Moto e Scooter")));
        QVERIFY(p.at(1).contains(QStringLiteral("Velarion")));
        QVERIFY(p.last().contains(QStringLiteral("Excel")));
    }

    void firstWriteCreatesTheSectionWithEveryKey()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Velarion.ini"));
        // The company value carries leading blanks and a trailing tab, and both the file and the
        // read-back hold it trimmed. A first write into a missing file lays out all eight keys in
        // fixed order with CRLF endings, empty ones included, and the 139-byte check leaves room
        // for nothing before or after them.
        contracts::WriteStandingData(
            path, standing(QStringLiteral("  ACME Noleggi \t"), QStringLiteral("Roma")));
        const QByteArray expected = "[Contratti DID]\r\nDitta Rigo 1=ACME Noleggi\r\nDitta Rigo "
                                    "2=\r\nLuogo=Roma\r\nSede Ritiro=\r\nSede Riconsegna=\r\n"
                                    "Foro=\r\nPolizze=\r\nTitolare Privacy=\r\n";
        QCOMPARE(readAll(path), expected);
        QCOMPARE(readAll(path).size(), 139);
        QCOMPARE(contracts::ReadStandingData(path),
                 standing(QStringLiteral("ACME Noleggi"), QStringLiteral("Roma")));
    }

    void otherSectionsAndLinesSurvive()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Velarion.ini"));
        // The section header is in small letters and its key in capitals, yet the read below finds
        // Milano at index 5. Section and key names therefore match without regard to case.
        writeAll(path, "[Altro]\r\nChiave=1\r\n[contratti did]\r\nFORO=Milano\r\nExtra=x\r\n"
                       "[Fine]\r\nK=v\r\n");
        QCOMPARE(contracts::ReadStandingData(path).at(5), QStringLiteral("Milano"));
        // The write changes the existing key in place under the spelling "Foro", keeps the
        // header's own spelling and the unknown Extra key, and adds the seven missing keys at the
        // end of this section, before the next header, in standing order.
        contracts::WriteStandingData(
            path, standing(QStringLiteral("Ditta"), QString(), QStringLiteral("Torino")));
        QCOMPARE(
            readAll(path),
            QByteArray("[Altro]\r\nChiave=1\r\n[contratti did]\r\nForo=Torino\r\nExtra=x\r\n"
                       "Ditta Rigo 1=Ditta\r\nDitta Rigo 2=\r\nLuogo=\r\nSede Ritiro=\r\n"
                       "Sede Riconsegna=\r\nPolizze=\r\nTitolare Privacy=\r\n[Fine]\r\nK=v\r\n"));
    }

    // What is written reads back as it was, whatever marks it holds.
    void valuesReadBackAsWritten_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("readBack");
        // No mark is stripped or added on the way through, so quotes at both ends of a value stay
        // part of it.
        QTest::newRow("double quotes") << "\"Rossi\""
                                       << "\"Rossi\"";
        QTest::newRow("single quotes") << "'Rossi'"
                                       << "'Rossi'";
        QTest::newRow("quotes inside") << "La \"Ditta\" srl"
                                       << "La \"Ditta\" srl";
        QTest::newRow("one quote") << "\""
                                   << "\"";
        QTest::newRow("mixed marks") << "\"Rossi'"
                                     << "\"Rossi'";
        QTest::newRow("equals sign") << "a=b"
                                     << "a=b";
        QTest::newRow("accents and euro") << "Società € 5"
                                          << "Società € 5";
        // CR and LF each become a blank, so the text after the break stays inside the first value
        // and the Foro slot reads back empty.
        QTest::newRow("a line break cannot add a key") << "Uno\r\nForo=Falso"
                                                       << "Uno  Foro=Falso";
    }
    void valuesReadBackAsWritten()
    {
        QFETCH(QString, value);
        QFETCH(QString, readBack);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Velarion.ini"));
        contracts::WriteStandingData(path, standing(value));
        const QStringList back = contracts::ReadStandingData(path);
        QCOMPARE(back.first(), readBack);
        QCOMPARE(back.at(5), QString());
    }

    // Several keys go into the file in one replacement: a refused write changes none of them.
    void refusedWriteKeepsTheFileWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Velarion.ini"));
        const QByteArray before = "[Contratti DID]\r\nDitta Rigo 1=Vecchia\r\nForo=Roma\r\n";
        writeAll(path, before);
        // Taking the write bit off the folder, not the file, makes the write fail wherever it
        // needs a new entry beside the INI file; ini::WriteStrings then throws FileError.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        QVERIFY_THROWS_EXCEPTION(
            FileError, ini::WriteStrings(path, QStringLiteral("Contratti DID"),
                                         {{QStringLiteral("Ditta Rigo 1"), QStringLiteral("N")},
                                          {QStringLiteral("Foro"), QStringLiteral("M")}}));
        // Write access comes back before the checks so the folder can be listed and later removed.
        // The file still holds its old bytes, and nothing else was left in the folder.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(readAll(path), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    }

    void builtInLogos()
    {
        // The default logo is 297 by 184 pixels with a white corner.
        const foto::Picture def = logo::DefaultLogo();
        QCOMPARE(def.image.size(), QSize(297, 184));
        QCOMPARE(def.image.pixelColor(2, 2), QColor(Qt::white));
        // The program's mark: its name in dark blue strokes across the middle of the picture,
        // over an orange rule.
        int navy = 0, orange = 0;
        // Row 122 crosses the name and row 156 the rule. A pixel counts as dark blue when its blue
        // exceeds its red by more than 40 and its red is under 80, and as orange when its red is
        // over 200 and its blue under 80.
        for (int x = 0; x < 297; ++x) {
            const QColor name = def.image.pixelColor(x, 122);
            navy += name.blue() > name.red() + 40 && name.red() < 80 ? 1 : 0;
            const QColor rule = def.image.pixelColor(x, 156);
            orange += rule.red() > 200 && rule.blue() < 80 ? 1 : 0;
        }
        QVERIFY(navy > 40);
        QVERIFY(orange > 100);
        // The blank logo is a 2 by 2 picture, white in all four pixels.
        const foto::Picture blank = logo::BlankLogo();
        QCOMPARE(blank.image.size(), QSize(2, 2));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                QCOMPARE(blank.image.pixelColor(x, y), QColor(Qt::white));
    }
};

QTEST_GUILESS_MAIN(TestContracts)
#include "tst_contracts.moc"
