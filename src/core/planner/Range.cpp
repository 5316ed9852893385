/*
 * Turns the range dialog's entries into checked date texts, and a confirmed range into the day
 * cells it books. CheckRange runs its checks in a fixed order: the four list picks, the start
 * date, the end date, the order of the two, and last the customer text. The first check that fails
 * sets the refusal text, the kind of box and the focus, and stops the rest. RangeDate builds each
 * end's text from RangeMonth's month number. RangeDays walks the two parsed dates one day at a
 * time and maps each day to its cell through IndexOf.
 */
#include "core/planner/Range.h"

#include "core/planner/PlannerYear.h"
#include "core/text/Text.h"

namespace planner {

int RangeMonth(const QString &monthText)
{
    // Folding before the compare means " Marzo " gives 3, while "mar" or an empty text gives 0.
    const QString folded = text::Trim(text::LowerCase(monthText));
    for (int m = 1; m <= 12; ++m)
        if (folded == MonthName(m))
            return m;
    return 0;
}

QString RangeDate(const QString &day, const QString &monthText, const QString &year)
{
    const int month = RangeMonth(monthText);
    if (month == 0)
        return {};
    // The day is not padded: day " 5", month "marzo" and year "2025" give "5/03/2025".
    return text::Trim(day) + u'/' + QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')) +
           u'/' + text::Trim(year);
}

RangeVerdict CheckRange(const RangeEntries &e)
{
    RangeVerdict v;
    // The refusal is returned in a copy of v, so a refusal keeps whatever start and end texts were
    // built before it.
    auto refuse = [&v](const QString &text, bool plain, RangeFocus focus) {
        v.refusal = text;
        v.plainBox = plain;
        v.focus = focus;
        return v;
    };
    const struct {
        const QString &entry;
        const char *what;
        RangeFocus focus;
    } picks[] = {
        {e.startDay, "il giorno di inizio", RangeFocus::StartDay},
        {e.startMonth, "il mese di inizio", RangeFocus::StartMonth},
        {e.endDay, "il giorno di fine", RangeFocus::EndDay},
        {e.endMonth, "il mese di fine", RangeFocus::EndMonth},
    };
    // Only emptiness after trimming is checked here. A month text that names no month gets past
    // this loop and fails later, when its date is built.
    for (const auto &p : picks)
        if (text::Trim(p.entry).isEmpty())
            return refuse(QStringLiteral("Attenzione: indicare ") + QLatin1String(p.what) +
                              QStringLiteral(" intervallo selezionandolo dall'elenco a cascata."),
                          false, p.focus);

    // The text is stored before it is parsed so that the refusal can quote it. It is empty when
    // the month text is no month's.
    v.start = RangeDate(e.startDay, e.startMonth, e.startYear);
    const auto start = text::ParseDate(v.start);
    if (!start)
        return refuse(QStringLiteral("Attenzione: la data ") + v.start +
                          QStringLiteral(" di inizio intervallo non esiste.\n\r\n\rPer poter "
                                         "effettuare la prenotazione è necessario indicare una "
                                         "data valida."),
                      true, RangeFocus::StartDay);
    v.end = RangeDate(e.endDay, e.endMonth, e.endYear);
    const auto end = text::ParseDate(v.end);
    if (!end)
        return refuse(QStringLiteral("Attenzione: la data ") + v.end +
                          QStringLiteral(" di fine intervallo non esiste.\n\r\n\rPer effettuare la "
                                         "prenotazione è necessario indicare una data valida."),
                      true, RangeFocus::EndDay);
    // The parsed dates are compared, not the texts. Equal dates pass, so a one-day range is
    // accepted. The focus stays where it was because neither end alone is at fault.
    if (*start > *end)
        return refuse(QStringLiteral("Attenzione: la data di fine intervallo (") + v.end +
                          QStringLiteral(") non può essere anteriore a quella di inizio "
                                         "intervallo (") +
                          v.start +
                          QStringLiteral(").\n\r\n\rPer effettuare la prenotazione è necessario "
                                         "indicare un intervallo di tempo valido."),
                      true, RangeFocus::Unchanged);
    // The customer text is checked last, so a missing name is reported only once both dates are
    // valid and in order.
    if (text::Trim(e.text).isEmpty())
        return refuse(QStringLiteral("Attenzione: per effettuare la prenotazione è necessario "
                                     "indicare il nome del cliente."),
                      false, RangeFocus::Text);
    return v;
}

QString RangeQuestion(const QString &start, const QString &end)
{
    return QStringLiteral("INTERVALLO SELEZIONATO:  DAL  ") + start + QStringLiteral(" AL ") + end +
           QStringLiteral(".\r\n\r\nSi conferma la prenotazione?");
}

QList<int> RangeDays(const QDate &start, const QDate &end)
{
    QList<int> out;
    if (!start.isValid() || !end.isValid())
        return out;
    // The end date is included. When start comes after end the loop never runs and the list is
    // empty.
    for (QDate d = start; d <= end; d = d.addDays(1))
        out << IndexOf(d.month(), d.day());
    return out;
}

} // namespace planner
