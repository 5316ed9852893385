/*
 * Checks the planner's booking-range rules. RangeMonth turns Italian month names into month
 * numbers. CheckRange checks the seven entries of a range in a fixed order and reports only the
 * first refusal. RangeQuestion builds the confirmation text, and RangeDays lists the year cells a
 * pair of dates covers. Each test is data-driven: a _data slot adds rows and its twin fetches them
 * and compares every field of the result.
 */
#include "core/planner/PlannerYear.h"
#include "core/planner/Range.h"

#include <QtTest>

using namespace planner;

Q_DECLARE_METATYPE(planner::RangeFocus)

namespace {

// The second half of the refusal for a date that does not exist, as the end-date row expects it;
// the start-date rows spell their whole message out instead.
const QString kInvalidTail =
    QStringLiteral("\n\r\n\rPer effettuare la prenotazione è necessario indicare una data valida.");

} // namespace

class TestPlannerRange : public QObject {
    Q_OBJECT
private slots:
    // Outer blanks and tabs are dropped and case is folded, but only full names match: an
    // abbreviation, an inner blank, a stray accent or an empty text gives 0.
    void monthNamesFoldCaseAndBlanks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("month");
        QTest::newRow("item") << "Gennaio" << 1;
        QTest::newRow("upper case") << "DICEMBRE" << 12;
        QTest::newRow("blanks and tab") << " \tmarzo  " << 3;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("abbreviation") << "Mar" << 0;
        QTest::newRow("accented capital stays") << "GIUGNÒ" << 0;
        QTest::newRow("blank inside") << "Sett embre" << 0;
    }
    void monthNamesFoldCaseAndBlanks()
    {
        QFETCH(QString, text);
        QTEST(RangeMonth(text), "month");
    }

    // Rows follow the order of the checks: start day, start month, end day and end month are
    // picked from the lists, then each date must exist, then the end must not come before the
    // start, then a name must be given. The date refusals expect a plain box; the pick-list and
    // name refusals do not.
    void checksStopAtTheFirstRefusal_data()
    {
        QTest::addColumn<QStringList>("entries"); // start day, month; end day, month; text
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<bool>("plain");
        QTest::addColumn<planner::RangeFocus>("focus");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        const QString pick = QStringLiteral(
            "Attenzione: indicare %1 intervallo selezionandolo dall'elenco a cascata.");
        // With every entry empty only the first check speaks, so focus goes to the start day and
        // no date is built.
        QTest::newRow("nothing chosen")
            << QStringList{"", "", "", "", ""} << "2025" << pick.arg("il giorno di inizio") << false
            << RangeFocus::StartDay << ""
            << "";
        QTest::newRow("blank start month")
            << QStringList{"05", "  ", "", "", ""} << "2025" << pick.arg("il mese di inizio")
            << false << RangeFocus::StartMonth << ""
            << "";
        QTest::newRow("no end day")
            << QStringList{"05", "Marzo", "", "Marzo", "Rossi"} << "2025"
            << pick.arg("il giorno di fine") << false << RangeFocus::EndDay << ""
            << "";
        QTest::newRow("no end month")
            << QStringList{"05", "Marzo", "06", "", "Rossi"} << "2025"
            << pick.arg("il mese di fine") << false << RangeFocus::EndMonth << ""
            << "";
        // Once all four lists are filled the dates are built as dd/MM/yyyy; 31/04/2025 fails at
        // once, so end is never built.
        QTest::newRow("31 April")
            << QStringList{"31", "Aprile", "01", "Maggio", "Rossi"} << "2025"
            << "Attenzione: la data 31/04/2025 di inizio intervallo non esiste.\n\r\n\rPer poter "
               "effettuare la prenotazione è necessario indicare una data valida."
            << true << RangeFocus::StartDay << "31/04/2025"
            << "";
        // The start 01/01/2025 exists and is handed back even though the end is the date refused.
        QTest::newRow("29 February of a common year ends")
            << QStringList{"01", "Gennaio", "29", "Febbraio", "Rossi"} << "2025"
            << "Attenzione: la data 29/02/2025 di fine intervallo non esiste." + kInvalidTail
            << true << RangeFocus::EndDay << "01/01/2025"
            << "29/02/2025";
        // A year that is not a number makes even 1 January fail, and the date is still written
        // with the text as given.
        QTest::newRow("no year in the label")
            << QStringList{"01", "Gennaio", "02", "Gennaio", "Rossi"} << "ANNO"
            << "Attenzione: la data 01/01/ANNO di inizio intervallo non esiste.\n\r\n\rPer poter "
               "effettuare la prenotazione è necessario indicare una data valida."
            << true << RangeFocus::StartDay << "01/01/ANNO"
            << "";
        // Both dates exist, but one year serves both ends, so 05/01 falls before 10/12; focus is
        // left Unchanged.
        QTest::newRow("December to January")
            << QStringList{"10", "Dicembre", "05", "Gennaio", "Rossi"} << "2025"
            << "Attenzione: la data di fine intervallo (05/01/2025) non può essere anteriore a "
               "quella di inizio intervallo (10/12/2025).\n\r\n\rPer effettuare la prenotazione "
               "è necessario indicare un intervallo di tempo valido."
            << true << RangeFocus::Unchanged << "10/12/2025"
            << "05/01/2025";
        // A name of blanks only counts as missing, and it is checked only after both dates pass.
        QTest::newRow("blank name")
            << QStringList{"05", "Marzo", "12", "Marzo", "   "} << "2025"
            << "Attenzione: per effettuare la prenotazione è necessario indicare il nome del "
               "cliente."
            << false << RangeFocus::Text << "05/03/2025"
            << "12/03/2025";
        // Blanks around every entry and the year are trimmed and the month's case is folded; a
        // one-day range is accepted with an empty refusal.
        QTest::newRow("one day, folded month, blanks")
            << QStringList{" 29 ", " FEBBRAIO ", "29", "febbraio", " Neri "} << " 2024 "
            << "" << false << RangeFocus::Unchanged << "29/02/2024"
            << "29/02/2024";
    }
    void checksStopAtTheFirstRefusal()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, year);
        // The year column fills both the start and end year, so every row describes a range within
        // one year.
        const RangeVerdict v =
            CheckRange({entries[0], entries[1], year, entries[2], entries[3], year, entries[4]});
        QTEST(v.refusal, "refusal");
        QTEST(v.plainBox, "plain");
        QTEST(v.focus, "focus");
        QTEST(v.start, "start");
        QTEST(v.end, "end");
        QCOMPARE(v.accepted(), v.refusal.isEmpty());
    }

    void questionHasItsBlanksAndBreaks()
    {
        // Two blanks follow the colon and DAL, and the question is set off by CR LF CR LF.
        QCOMPARE(RangeQuestion(QStringLiteral("05/03/2024"), QStringLiteral("12/03/2024")),
                 QStringLiteral("INTERVALLO SELEZIONATO:  DAL  05/03/2024 AL 12/03/2024.\r\n\r\n"
                                "Si conferma la prenotazione?"));
    }

    // Indices run from start to end inclusive. In 2024, 28 February to 1 March passes cell feb_29
    // and gives 3 cells; in 2025 that cell is skipped and gives 2. An end before the start, or an
    // invalid date, gives none.
    void rangeDaysInCalendarOrder_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QStringList>("firstKeys");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("february29");
        QTest::newRow("leap year spans 29 February")
            << QDate(2024, 2, 28) << QDate(2024, 3, 1) << QStringList{"feb_28", "feb_29", "mar_01"}
            << 3 << true;
        QTest::newRow("common year skips its cell")
            << QDate(2025, 2, 28) << QDate(2025, 3, 1) << QStringList{"feb_28", "mar_01"} << 2
            << false;
        QTest::newRow("only 29 February")
            << QDate(2024, 2, 29) << QDate(2024, 2, 29) << QStringList{"feb_29"} << 1 << true;
        QTest::newRow("one day") << QDate(2025, 3, 5) << QDate(2025, 3, 5) << QStringList{"mar_05"}
                                 << 1 << false;
        QTest::newRow("whole leap year") << QDate(2024, 1, 1) << QDate(2024, 12, 31)
                                         << QStringList{"gen_01", "gen_02"} << 366 << true;
        QTest::newRow("whole common year") << QDate(2025, 1, 1) << QDate(2025, 12, 31)
                                           << QStringList{"gen_01", "gen_02"} << 365 << false;
        QTest::newRow("end first")
            << QDate(2025, 3, 6) << QDate(2025, 3, 5) << QStringList{} << 0 << false;
        QTest::newRow("missing date")
            << QDate() << QDate(2025, 3, 5) << QStringList{} << 0 << false;
    }
    void rangeDaysInCalendarOrder()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QStringList, firstKeys);
        QFETCH(int, count);
        const QList<int> days = RangeDays(start, end);
        QCOMPARE(days.size(), count);
        QStringList keys;
        // Only the first keys are compared; firstKeys is empty for rows that expect no days.
        for (int i = 0; i < firstKeys.size(); ++i)
            keys << Key(days.at(i));
        QCOMPARE(keys, firstKeys);
        // Strictly rising indices prove calendar order with no cell repeated.
        for (int i = 1; i < days.size(); ++i)
            QVERIFY(days.at(i) > days.at(i - 1));
        if (!days.isEmpty()) {
            QCOMPARE(DayAt(days.first()).day, start.day());
            QCOMPARE(DayAt(days.last()).month, end.month());
            QCOMPARE(DayAt(days.last()).day, end.day());
        }
        // kFebruary29 appears only when a leap-year range covers 29 February.
        QTEST(days.contains(kFebruary29), "february29");
    }
};

QTEST_GUILESS_MAIN(TestPlannerRange)
#include "tst_plannerrange.moc"
