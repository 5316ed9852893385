/*
 * Checks the yearly booking planner. YearGridLayout gives a one-page landscape design with a memo
 * for every day of a leap year, and YearGrid fills it from a GridContent, marking booked days and
 * writing the vehicle and the print moment. The last case saves the filled grid as a PDF and reads
 * back its page count, page size and text with the support tools.
 */
#include "core/planner/PlannerYear.h"
#include "core/planner/YearGrid.h"
#include "core/report/Renderer.h"
#include "support/PdfTools.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace planner;

namespace {

GridContent content2024()
{
    // Year and type are padded with blanks so the fill is seen to trim them; the booked list holds
    // one entry per day of a leap year, with 1 January and 29 February marked.
    GridContent c;
    c.year = QStringLiteral(" 2024 ");
    c.tipo = QStringLiteral(" Scooter ");
    c.marca = QStringLiteral("Piaggio");
    c.modello = QStringLiteral("Liberty [125]");
    c.targa = QStringLiteral("AB12345");
    c.booked = QList<bool>(kDays, false);
    c.booked[0] = c.booked[kFebruary29] = true;
    c.moment = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    return c;
}

} // namespace

class TestYearGrid : public QObject {
    Q_OBJECT
private slots:
    void layoutPlacesEveryDayOfALeapYear_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRectF>("box");
        // Day columns are 8 mm apart from 31 mm, and month rows 6 mm apart from 13 mm. So day 29
        // sits at 31 + 28 × 8 = 255, day 31 at 271, and December at 13 + 11 × 6 = 79. The day-31
        // column is narrower, at 5.2 mm.
        QTest::newRow("1 January") << "txtGen_01" << QRectF(31, 13, 6, 4.4);
        QTest::newRow("29 February") << "txtFeb_29" << QRectF(255, 19, 6, 4.4);
        QTest::newRow("31 December") << "txtDic_31" << QRectF(271, 79, 5.2, 4.4);
        QTest::newRow("day header 31") << "tit_31" << QRectF(271, 8, 5.6, 3.5);
        QTest::newRow("title") << "txtTitolo" << QRectF(2, 2, 274, 4.2);
        QTest::newRow("plate") << "txtTarga" << QRectF(33, 105.7, 35, 4.4);
        QTest::newRow("footer") << "txtCalce" << QRectF(2, 121, 274, 4.2);
        // The rule after day 30 is centred at 270 mm, in the gap between day 30 (263 to 269) and
        // day 31 (from 271).
        QTest::newRow("last rule") << "linGiorno30" << QRectF(269.9, 7, 0.2, 77);
    }
    void layoutPlacesEveryDayOfALeapYear()
    {
        QFETCH(QString, name);
        QFETCH(QRectF, box);
        const report::Document doc = YearGridLayout();
        const report::Item *item = doc.find(name);
        QVERIFY(item);
        QCOMPARE(item->box, box);
    }

    void layoutIsOneLandscapePage()
    {
        const report::Document doc = YearGridLayout();
        QCOMPARE(doc.name, QStringLiteral("Planning Annuale"));
        QCOMPARE(doc.pages.size(), 1);
        QCOMPARE(doc.orientation, QPageLayout::Landscape);
        QCOMPARE(doc.margin, 10.0);
        // Day memos are named "txt", a three-letter month and a two-digit day, as in "txtFeb_29";
        // counting them must give kDays.
        const QRegularExpression dayMemo(QStringLiteral("^txt[A-Z][a-z]{2}_\\d\\d$"));
        int memos = 0;
        for (const report::Item &i : doc.pages[0].items)
            memos += dayMemo.match(i.name).hasMatch() ? 1 : 0;
        QCOMPARE(memos, kDays);
        // Dates that never exist have no memo, while 29 February does.
        for (const char *missing :
             {"txtFeb_30", "txtFeb_31", "txtApr_31", "txtGiu_31", "txtSet_31", "txtNov_31"})
            QVERIFY2(!doc.find(QLatin1String(missing)), missing);
        // Beige stripes on January, March, May...; design texts before the fill.
        QCOMPARE(doc.find(QStringLiteral("shpMese01"))->fill, QColor(0xF5, 0xF5, 0xDC));
        QVERIFY(!doc.find(QStringLiteral("shpMese02"))->fill.isValid());
        QCOMPARE(doc.find(QStringLiteral("lblMese09"))->text, QStringLiteral("SETTEMBRE:"));
        QCOMPARE(doc.find(QStringLiteral("txtDic_31"))->text, QStringLiteral("X"));
        QCOMPARE(doc.find(QStringLiteral("txtCalce"))->text, QStringLiteral("Data e ora stampa"));
        // No item may reach past the printable area of the page.
        for (int p = 0; p < doc.pages.size(); ++p)
            for (const report::Item &i : doc.pages[p].items)
                QVERIFY2(i.box.right() <= doc.printableSize().width() &&
                             i.box.bottom() <= doc.printableSize().height(),
                         qPrintable(i.name));
    }

    void fillWritesEveryDayAndTheVehicle()
    {
        const report::Document doc = YearGrid(content2024());
        int marks = 0, blanks = 0;
        for (int i = 0; i < kDays; ++i) {
            // GridMemoName maps a day index to its memo name, so every day is visited in order;
            // booked days show "X" and the others a single blank.
            const QString t = doc.find(GridMemoName(i))->text;
            marks += t == QLatin1String("X");
            blanks += t == QLatin1String(" ");
        }
        QCOMPARE(marks, 2);
        QCOMPARE(blanks, 364);
        QCOMPARE(doc.find(QStringLiteral("txtGen_01"))->text, QStringLiteral("X"));
        QCOMPARE(doc.find(QStringLiteral("txtFeb_29"))->text, QStringLiteral("X"));
        QCOMPARE(doc.find(QStringLiteral("txtTitolo"))->text,
                 QStringLiteral("PLANNER PRENOTAZIONI ANNO 2024"));
        QCOMPARE(doc.find(QStringLiteral("txtVeicolo"))->text, QStringLiteral("Scooter"));
        QCOMPARE(doc.find(QStringLiteral("txtModello"))->text,
                 QStringLiteral("Piaggio Liberty [125]"));
        QCOMPARE(doc.find(QStringLiteral("txtTarga"))->text, QStringLiteral("AB12345"));
        QCOMPARE(doc.find(QStringLiteral("txtCalce"))->text,
                 QStringLiteral("Stampa eseguita in data 05/03/2024 alle ore 14:07:09"));

        // A default GridContent has empty texts: the model becomes a single blank, and the title
        // ends with the blank before the missing year.
        GridContent empty;
        empty.booked = QList<bool>(kDays, true);
        const report::Document full = YearGrid(empty);
        QCOMPARE(full.find(QStringLiteral("txtModello"))->text, QStringLiteral(" "));
        QCOMPARE(full.find(QStringLiteral("txtTitolo"))->text,
                 QStringLiteral("PLANNER PRENOTAZIONI ANNO "));
        QCOMPARE(full.find(QStringLiteral("txtSet_30"))->text, QStringLiteral("X"));
    }

    void printsOneA4LandscapePage()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("grid.pdf"));
        report::SavePdf(YearGrid(content2024()), pdf);
        const QMap<QString, QString> info = pdftools::info(pdf);
        QCOMPARE(info.value(QStringLiteral("Pages")), QStringLiteral("1"));
        // 842 × 595 points is A4 turned sideways.
        QVERIFY2(info.value(QStringLiteral("Page size")).startsWith(QStringLiteral("842 x 595")),
                 qPrintable(info.value(QStringLiteral("Page size"))));
        const QString text = pdftools::text(pdf);
        QVERIFY(text.contains(QStringLiteral("PLANNER PRENOTAZIONI ANNO 2024")));
        QVERIFY(text.contains(QStringLiteral("GENNAIO:")));
        QVERIFY(text.contains(QStringLiteral("DICEMBRE:")));
        QVERIFY(
            text.contains(QStringLiteral("Stampa eseguita in data 05/03/2024 alle ore 14:07:09")));
        QVERIFY(text.contains(QStringLiteral("Piaggio Liberty [125]")));
    }
};

QTEST_MAIN(TestYearGrid)
#include "tst_yeargrid.moc"
