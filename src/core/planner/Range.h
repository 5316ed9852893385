#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The date-range booking of the planner: the dialog's entries checked in their fixed order, and
// the day cells a confirmed range books. A range always lies inside the planner's one year.
namespace planner {

// The month of a month list's text: lower-cased (A to Z only) and trimmed, then compared with
// "gennaio".."dicembre"; 0 for any other text.
int RangeMonth(const QString &monthText);
// The date text of one end of the range: trimmed day, "/", two-digit month, "/", trimmed year.
// Empty when the month text is no month's.
QString RangeDate(const QString &day, const QString &monthText, const QString &year);

// What the range dialog holds when "Applica e chiudi" is pressed.
struct RangeEntries {
    QString startDay, startMonth, startYear;
    QString endDay, endMonth, endYear;
    QString text;
};

// The control a refusal gives the focus to.
enum class RangeFocus { Unchanged, StartDay, StartMonth, EndDay, EndMonth, Text };

struct RangeVerdict {
    QString start, end;    // the two date texts as far as they were built
    QString refusal;       // empty when every check passed
    bool plainBox = false; // a plain box rather than a warning
    RangeFocus focus = RangeFocus::Unchanged;
    bool accepted() const { return refusal.isEmpty(); }
};
// The checks in their order, stopping at the first refusal.
RangeVerdict CheckRange(const RangeEntries &e);
// The one question asked before a checked range is booked.
QString RangeQuestion(const QString &start, const QString &end);

// The day indexes from start to end, both included, in calendar order. 29 February is part of
// a range that spans it in a leap year; in any other year no date reaches its cell. Empty when
// either date is missing or the end comes first.
QList<int> RangeDays(const QDate &start, const QDate &end);

} // namespace planner
