/*
 * Implements the text rules with loops over character codes instead of locale-aware library calls,
 * so the results never depend on the machine's regional settings. One template parses dates for
 * both the text and the byte overloads. Amounts pass from ParseAmount through RoundDecimals and
 * FormatNumber into NormaliseAmount, which pads the decimals.
 */
#include "core/text/Text.h"

#include <cmath>

namespace text {

QString Trim(const QString &s)
{
    qsizetype b = 0, e = s.size();
    // Both loops stop at the same index, so a text made only of such characters gives an empty
    // result.
    while (b < e && s.at(b).unicode() <= 32)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 32)
        --e;
    return s.mid(b, e - b);
}

QString UpperCase(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        if (c.unicode() >= 'a' && c.unicode() <= 'z')
            c = QChar(char16_t(c.unicode() - 32));
    return r;
}

QString LowerCase(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            c = QChar(char16_t(c.unicode() + 32));
    return r;
}

bool IsAllDigits(const QString &s)
{
    for (QChar c : s)
        if (c.unicode() < '0' || c.unicode() > '9')
            return false;
    return true;
}

namespace {

// Each unit of a text read as its code.
char16_t codeAt(const QString &s, qsizetype i)
{
    return s.at(i).unicode();
}
// The byte overload reads through unsigned char, so bytes above 127 compare as 128..255 instead of
// as negative values.
unsigned char codeAt(QByteArrayView s, qsizetype i)
{
    return static_cast<unsigned char>(s[i]);
}

template <class Text>
std::optional<QDate> parseDate(const Text &s)
{
    // A wrong length or a wrong separator is refused before any digit is read; "5/3/2024" has 8
    // units and fails here.
    if (s.size() != 10 || codeAt(s, 2) != '/' || codeAt(s, 5) != '/')
        return std::nullopt;
    // Read in place: the lists test a date of every record they read.
    const auto number = [&s](int from, int count) {
        int v = 0;
        for (int i = from; i < from + count; ++i) {
            const int c = codeAt(s, i);
            // A non-digit yields -1, which the range test below rejects whichever of the three
            // parts it was read for.
            if (c < '0' || c > '9')
                return -1;
            v = v * 10 + (c - '0');
        }
        return v;
    };
    const int d = number(0, 2), m = number(3, 2), y = number(6, 4);
    if (y < 1 || m < 1 || m > 12 || d < 1)
        return std::nullopt;
    const QDate date(y, m, d);
    // Days beyond the month's length are caught by QDate itself, so "31/04/2024" or "29/02/2023"
    // give no date.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace

std::optional<QDate> ParseDate(const QString &s)
{
    return parseDate(s);
}

std::optional<QDate> ParseDate(QByteArrayView s)
{
    return parseDate(s);
}

bool IsValidDate(const QString &s)
{
    return ParseDate(s).has_value();
}

QString TakeLeft(const QString &s, int n)
{
    if (n <= 0)
        return {};
    return s.left(n);
}

QString TakeMid(const QString &s, int start, int count)
{
    if (start < 1)
        start = 1;
    // A count of zero or less, or a start past the end, gives the empty text; TakeMid("Roma", 2,
    // 2) reads from index 1 and returns "om".
    if (count <= 0 || start > s.size())
        return {};
    return s.mid(start - 1, count);
}

QString TakeRight(const QString &s, int n)
{
    if (n <= 0)
        return {};
    return s.right(n);
}

double RoundDecimals(double value, int n)
{
    long double f = 1;
    for (int i = 0; i < n; ++i)
        f *= 10;
    // Rounding the magnitude and then restoring the sign gives half away from zero: -1.25 to one
    // decimal scales to 12.5, plus 0.5 floors to 13, and the result is -1.3.
    const long double scaled = std::fabs(static_cast<long double>(value)) * f + 0.5L;
    const long double r = std::floor(scaled) / f;
    return static_cast<double>(value < 0 ? -r : r);
}

QString FormatDate(const QDate &d)
{
    return QStringLiteral("%1/%2/%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

QString FormatTime(const QTime &t)
{
    return QStringLiteral("%1:%2:%3")
        .arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'));
}

std::optional<double> ParseAmount(const QString &s)
{
    const QString t = Trim(s);
    int commas = 0, digits = 0;
    for (QChar c : t) {
        if (c == u',')
            ++commas;
        else if (c.unicode() >= '0' && c.unicode() <= '9')
            ++digits;
        else
            return std::nullopt;
    }
    // "," alone has no digits and "1,2,3" has two commas, so both are refused here.
    if (commas > 1 || digits == 0)
        return std::nullopt;
    QString ascii = t;
    ascii.replace(u',', u'.');
    // With the leading 0, ",5" is converted as "0.5".
    if (ascii.startsWith(u'.'))
        ascii.prepend(u'0');
    bool ok = false;
    const double v = ascii.toDouble(&ok); // QString::toDouble is locale-independent (C locale)
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString FormatNumber(double v)
{
    // Negative zero also compares equal here, so both zeros print as "0".
    if (v == 0)
        return QStringLiteral("0");
    QString s = QString::number(v, 'g', 15);
    s.replace(u'.', u',');
    s.replace(QLatin1String("e+"), QLatin1String("E+"));
    s.replace(QLatin1String("e-"), QLatin1String("E-"));
    return s;
}

QString NormaliseAmount(const QString &s, int decimals)
{
    static const QString zero = QStringLiteral("0,00");
    if (Trim(s).isEmpty())
        return zero;
    const auto v = ParseAmount(s);
    if (!v)
        return zero;
    QString t = FormatNumber(RoundDecimals(*v, decimals));
    // Values that QString::number writes in exponent form, such as very large amounts, fall back
    // to "0,00".
    if (t.contains(u'E'))
        return zero;
    if (!t.contains(u','))
        t += QStringLiteral(",00");
    // A single decimal gets a trailing zero, so "3,5" becomes "3,50", while "7" already became
    // "7,00" in the step above.
    if (t.size() >= 2 && t.at(t.size() - 2) == u',')
        t += u'0';
    return t;
}

QString MonthName(int month)
{
    static const char *const names[12] = {"gennaio",   "febbraio", "marzo",    "aprile",
                                          "maggio",    "giugno",   "luglio",   "agosto",
                                          "settembre", "ottobre",  "novembre", "dicembre"};
    // Months outside 1..12 give the empty text and never index the table.
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

} // namespace text
