#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

// Text, date and amount rules shared by every window. None of them reads the machine's
// regional settings: dates are always "dd/mm/yyyy", times "HH:mm:ss", amounts use the comma.
namespace text {

// Removes leading and trailing characters whose codes are 0 to 32.
QString Trim(const QString &s);
// Only the ASCII letters change case; accented letters keep theirs.
QString UpperCase(const QString &s);
QString LowerCase(const QString &s);

// True for the empty text.
bool IsAllDigits(const QString &s);
// Strict "dd/mm/yyyy" with "/" and a real calendar day.
bool IsValidDate(const QString &s);
std::optional<QDate> ParseDate(const QString &s);
// The same for a date kept as single bytes of a code page that holds ASCII where ASCII has it.
std::optional<QDate> ParseDate(QByteArrayView s);

QString TakeLeft(const QString &s, int n);
// Start is 1-based; 0 counts as 1.
QString TakeMid(const QString &s, int start, int count);
QString TakeRight(const QString &s, int n);

// Half away from zero, to n decimals (n <= 0: whole numbers).
double RoundDecimals(double value, int n);

// The Italian name of a month, 1..12, in lower case ("gennaio".."dicembre"); empty otherwise.
QString MonthName(int month);
QString FormatDate(const QDate &d); // "dd/mm/yyyy"
QString FormatTime(const QTime &t); // "HH:mm:ss"

// Reads an amount typed at the desk: digits with at most one comma and nothing else
// (no sign, no point, no exponent). ",5" and "12," are numbers; "," alone is not.
std::optional<double> ParseAmount(const QString &s);
// General form with the decimal comma: no thousands separator, no trailing zeros,
// at most 15 significant digits.
QString FormatNumber(double v);
// The amount field's exit rule: always at least two decimals, "0,00" for anything unreadable.
QString NormaliseAmount(const QString &s, int decimals);

} // namespace text
