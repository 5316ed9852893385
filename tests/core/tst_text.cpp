/*
 * Checks the text helpers the program uses to format and validate its fields, and the Windows-1252
 * codec. The cases cover trimming and case change, digit and date checks, and fixed day/month/year
 * and comma-decimal forms that ignore the locale. They also cover Basic-style left/mid/right
 * slices, rounding half away from zero, the normalisation of typed amounts, and an encode/decode
 * round trip over every byte value. Data-driven cases list each input with its expected result.
 */
#include "core/codec/Cp1252.h"
#include "core/text/Text.h"

#include <QTest>

using namespace text;

class TestText : public QObject {
    Q_OBJECT
private slots:
    void trimAndCase()
    {
        // Trim drops blanks, tabs, line breaks and control characters such as 0x01 at both ends,
        // but not the no-break space.
        QCOMPARE(Trim(QStringLiteral(" \t\r\n a b \x01")), QStringLiteral("a b"));
        QCOMPARE(Trim(QStringLiteral(" \t \t")), QString());
        QCOMPARE(Trim(QStringLiteral("\u00A0x\u00A0")), QStringLiteral("\u00A0x\u00A0"));
        // Only ASCII letters change case; accented letters stay as they are.
        QCOMPARE(UpperCase(QStringLiteral("via è à z")), QStringLiteral("VIA è à Z"));
        QCOMPARE(LowerCase(QStringLiteral("VIA È Z")), QStringLiteral("via È z"));
    }

    void digits_data()
    {
        QTest::addColumn<QString>("s");
        QTest::addColumn<bool>("expected");
        // An empty string counts as all digits; Arabic-Indic digits do not, so only 0 to 9 pass.
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("digits") << QStringLiteral("0123456789") << true;
        QTest::newRow("blank") << QStringLiteral("12 34") << false;
        QTest::newRow("letter") << QStringLiteral("12a") << false;
        QTest::newRow("arabic-indic") << QStringLiteral("\u0661") << false;
    }
    void digits()
    {
        QFETCH(QString, s);
        QFETCH(bool, expected);
        QCOMPARE(IsAllDigits(s), expected);
    }

    void dates_data()
    {
        QTest::addColumn<QString>("s");
        QTest::addColumn<bool>("valid");
        // Leap years follow the Gregorian rule: 2000 is leap as a multiple of 400, 1900 is not,
        // being a plain century. Only day/month/year with slashes and a four-digit year is
        // accepted.
        QTest::newRow("leap day") << QStringLiteral("29/02/2024") << true;
        QTest::newRow("2000 leap") << QStringLiteral("29/02/2000") << true;
        QTest::newRow("1900 not leap") << QStringLiteral("29/02/1900") << false;
        QTest::newRow("not leap") << QStringLiteral("29/02/2023") << false;
        QTest::newRow("april 31") << QStringLiteral("31/04/2024") << false;
        QTest::newRow("day 0") << QStringLiteral("00/01/2024") << false;
        QTest::newRow("month 13") << QStringLiteral("01/13/2024") << false;
        QTest::newRow("dashes") << QStringLiteral("01-01-2024") << false;
        QTest::newRow("dots") << QStringLiteral("01.01.2024") << false;
        QTest::newRow("short year") << QStringLiteral("01/01/24") << false;
        QTest::newRow("blank") << QStringLiteral("  /  /    ") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void dates()
    {
        QFETCH(QString, s);
        QFETCH(bool, valid);
        QCOMPARE(IsValidDate(s), valid);
    }

    // Whatever LANG says (the suite also runs under de_DE and C), dates and times keep one form.
    void formatsIgnoreTheLocale()
    {
        // The same fixed forms apply under any locale: two-digit day and month, a zero-padded
        // time, and a comma as decimal separator.
        QCOMPARE(FormatDate(QDate(2024, 3, 7)), QStringLiteral("07/03/2024"));
        QCOMPARE(FormatTime(QTime(9, 5, 3)), QStringLiteral("09:05:03"));
        QCOMPARE(ParseDate(QStringLiteral("07/03/2024")).value(), QDate(2024, 3, 7));
        QCOMPARE(NormaliseAmount(QStringLiteral("1234,5"), 4), QStringLiteral("1234,50"));
        QCOMPARE(FormatNumber(0.25), QStringLiteral("0,25"));
    }

    void takes()
    {
        // A count beyond the string's length gives the whole string; zero gives an empty one.
        QCOMPARE(TakeRight(QStringLiteral("abc"), 5), QStringLiteral("abc"));
        QCOMPARE(TakeRight(QStringLiteral("abc"), 0), QString());
        QCOMPARE(TakeRight(QStringLiteral("abcdef"), 2), QStringLiteral("ef"));
        // TakeMid counts from 1, so start 3 and length 2 of "abcdef" give "cd"; start 0 behaves
        // like 1, and a start past the end gives an empty string.
        QCOMPARE(TakeMid(QStringLiteral("abcdef"), 3, 2), QStringLiteral("cd"));
        QCOMPARE(TakeMid(QStringLiteral("abcdef"), 0, 2), QStringLiteral("ab"));
        QCOMPARE(TakeMid(QStringLiteral("abc"), 7, 2), QString());
        QCOMPARE(TakeLeft(QStringLiteral("abc"), 2), QStringLiteral("ab"));
        QCOMPARE(TakeLeft(QStringLiteral("abc"), 10), QStringLiteral("abc"));
    }

    void rounding_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("expected");
        // Halves round away from zero, so 2.5 goes to 3 and -2.5 to -3.
        QTest::newRow("half up") << 2.5 << 0 << 3.0;
        QTest::newRow("negative half away") << -2.5 << 0 << -3.0;
        QTest::newRow("negative") << -2.6 << 0 << -3.0;
        QTest::newRow("negative small") << -2.1 << 0 << -2.0;
        QTest::newRow("four decimals") << 12.34567 << 4 << 12.3457;
        QTest::newRow("two decimals") << 12.345 << 2 << 12.35;
        // 10.10 + 20.20 is not exactly 30.30 in binary floating point; rounding to two decimals
        // must still give 30.30.
        QTest::newRow("sum") << 10.10 + 20.20 << 2 << 30.30;
    }
    void rounding()
    {
        QFETCH(double, value);
        QFETCH(int, n);
        QFETCH(double, expected);
        QCOMPARE(RoundDecimals(value, n), expected);
    }

    void amounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("shown");
        // Typed amounts use a comma as decimal point and are shown with at least two decimals; a
        // third or fourth decimal is kept up to the limit and rounded beyond it.
        QTest::newRow("empty") << QString() << 4 << "0,00";
        QTest::newRow("whole") << "12" << 4 << "12,00";
        QTest::newRow("one decimal") << "12,5" << 4 << "12,50";
        QTest::newRow("three decimals") << "12,345" << 4 << "12,345";
        QTest::newRow("rounded to four") << "12,34567" << 4 << "12,3457";
        QTest::newRow("ledger rounds to two") << "12,34567" << 2 << "12,35";
        // A comma at either end stands for a missing zero part.
        QTest::newRow("leading comma") << ",5" << 4 << "0,50";
        QTest::newRow("trailing comma") << "12," << 4 << "12,00";
        QTest::newRow("lone comma") << "," << 4 << "0,00";
        // Anything other than digits with at most one comma (two commas, a point, a sign, an
        // exponent, letters) shows as "0,00".
        QTest::newRow("two commas") << "1,2,3" << 4 << "0,00";
        QTest::newRow("zero") << "0" << 4 << "0,00";
        QTest::newRow("trailing zero kept") << "7,10" << 4 << "7,10";
        QTest::newRow("point") << "12.5" << 4 << "0,00";
        QTest::newRow("sign") << "-5" << 4 << "0,00";
        QTest::newRow("exponent") << "1e5" << 4 << "0,00";
        QTest::newRow("letters") << "abc" << 4 << "0,00";
        // Blanks around the amount are trimmed first.
        QTest::newRow("blanks around") << " 35 " << 4 << "35,00";
    }
    void amounts()
    {
        QFETCH(QString, typed);
        QFETCH(int, decimals);
        QFETCH(QString, shown);
        QCOMPARE(NormaliseAmount(typed, decimals), shown);
    }

    void codecWholeTable()
    {
        // Every byte survives a round trip, the 0x80-0x9F block included.
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        // Decoding and then encoding all 256 byte values must give back the same bytes.
        QCOMPARE(cp1252::encode(cp1252::decode(all)), all);
        QCOMPARE(cp1252::decode(QByteArray("\x80\x8A\x9F\xE8", 4)),
                 QStringLiteral("\u20AC\u0160\u0178\u00E8"));
        // A text longer than the decoder's sixteen-byte step, the 0x80-0x9F block inside a
        // step and in the tail after the last one.
        QByteArray run(37, 'a');
        // 37 bytes are two full sixteen-byte steps and a five-byte tail: byte 3 falls in the first
        // step, byte 20 in the second and byte 35 in the tail (bytes 32 to 36).
        run[3] = '\x80';
        run[20] = '\xE8';
        run[35] = '\x9F';
        QString expected;
        // The expected text is built one byte at a time, so the stepped decoder must agree with
        // the single-character one.
        for (const char b : run)
            expected += cp1252::decodeChar(static_cast<unsigned char>(b));
        QCOMPARE(cp1252::decode(run), expected);
        QCOMPARE(expected.at(3), QChar(0x20AC));
        QCOMPARE(cp1252::encode(QStringLiteral("\u20AC \u2019 \u0152")),
                 QByteArray("\x80 \x92 \x8C"));
        // Characters outside the code page become "?"; the emoji, two UTF-16 units, becomes a
        // single "?", which gives five bytes.
        QCOMPARE(cp1252::encode(QStringLiteral("a\u0100b\u4E2D\U0001F600")), QByteArray("a?b??"));
    }
};

QTEST_GUILESS_MAIN(TestText)
#include "tst_text.moc"
