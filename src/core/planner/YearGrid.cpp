/*
 * Builds the printed year grid as one page of named items at fixed coordinates, then writes the
 * planner's values into those items by name. YearGridLayout places the title band, the 31 day
 * headings, twelve month rows, the column rules, one memo per day index, three vehicle rows and
 * the footer. FillYearGrid relies on the names used there: txtTitolo, txtVeicolo, txtModello,
 * txtTarga, txtCalce, and the memo name GridMemoName gives for each index. YearGrid builds a fresh
 * layout and then fills it.
 */
#include "core/planner/YearGrid.h"

#include "core/planner/PlannerYear.h"
#include "core/text/Text.h"

namespace planner {
namespace {

using report::Item;

// These are the fills for the title band, the odd month rows and the label boxes, and the footer
// band.
const QColor kLightSteelBlue(0xB0, 0xC4, 0xDE);
const QColor kBeige(0xF5, 0xF5, 0xDC);
const QColor kGold(0xFF, 0xD7, 0x00);

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

Item framed(const QString &name, const QRectF &box, const QColor &fill)
{
    Item i = report::Box(name, box, fill);
    i.frame = true;
    return i;
}

Item text(const QString &name, const QRectF &box, const QString &design, qreal points,
          Qt::Alignment alignment)
{
    Item i = report::Memo(name, box, design, points);
    i.alignment = alignment;
    return i;
}

} // namespace

report::Document YearGridLayout()
{
    report::Document doc;
    doc.name = QStringLiteral("Planning Annuale");
    doc.title = doc.name;
    doc.orientation = QPageLayout::Landscape;
    doc.margin = 10;
    doc.pages.append(report::Page());
    QList<Item> &items = doc.pages[0].items;

    items << report::Box(QStringLiteral("shpTitolo"), {1, 1, 276, 5.8}, kLightSteelBlue)
          << text(QStringLiteral("txtTitolo"), {2, 2, 274, 4.2},
                  QStringLiteral("PLANNER ANNUALE PRENOTAZIONI"), 9, Qt::AlignCenter)
          << framed(QStringLiteral("shpGiorni"), {1, 7, 276, 4.6}, QColor());
    // Heading d starts at x = 31 + 8(d - 1). Heading 31 starts at 271 and is only 5.6 wide, so it
    // ends at 276.6, inside the frame that runs to 277.
    for (int d = 1; d <= 31; ++d)
        items << text(QStringLiteral("tit_") + twoDigits(d),
                      {31.0 + 8 * (d - 1), 8, d == 31 ? 5.6 : 6, 3.5}, QString::number(d), 7,
                      Qt::AlignCenter);
    for (int m = 1; m <= 12; ++m) {
        // Row m spans y = 12 + 6(m - 1) to 6 lower, so December ends at 84. Odd months (m % 2
        // non-zero) are beige and even months have no fill.
        items << framed(QStringLiteral("shpMese") + twoDigits(m), {1, 12.0 + 6 * (m - 1), 276, 6},
                        m % 2 ? kBeige : QColor())
              << text(QStringLiteral("lblMese") + twoDigits(m), {2, 12.8 + 6 * (m - 1), 27, 4.4},
                      MonthName(m).toUpper() + u':', 9, Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The rules are drawn as hairline boxes: the month label column, then every day column.
    for (int k = 0; k <= 30; ++k)
        items << report::Box(QStringLiteral("linGiorno") + twoDigits(k),
                             {30.0 + 8 * k - 0.1, 7, 0.2, 77}, Qt::black);
    // Every index gets a memo, including 59, so a 29 February cell is printed in any year. The
    // design text "X" is replaced when the grid is filled.
    for (int i = 0; i < kDays; ++i) {
        const Day d = DayAt(i);
        items << text(
            GridMemoName(i),
            {31.0 + 8 * (d.day - 1), 13.0 + 6 * (d.month - 1), d.day == 31 ? 5.2 : 6, 4.4},
            QStringLiteral("X"), 9, Qt::AlignCenter);
    }
    const char *const labels[3] = {"Veicolo:", "Modello:", "Targa:"};
    const char *const values[3] = {"txtVeicolo", "txtModello", "txtTarga"};
    for (int r = 0; r < 3; ++r) {
        // The three rows start at 89, 97 and 105. The plate's value box is narrower, 37 wide
        // instead of 118.
        const qreal top = 89 + 8 * r;
        const qreal width = r == 2 ? 37 : 118;
        items << report::Box(QStringLiteral("shpEtichetta") + twoDigits(r + 1), {1, top, 29, 6},
                             kBeige)
              << text(QStringLiteral("lblEtichetta") + twoDigits(r + 1), {2, top + 0.7, 27, 4.4},
                      QString::fromLatin1(labels[r]), 9, Qt::AlignLeft | Qt::AlignVCenter)
              << report::Box(QStringLiteral("shpValore") + twoDigits(r + 1), {32, top, width, 6},
                             Qt::white)
              << text(QString::fromLatin1(values[r]), {33, top + 0.7, width - 2, 4.4}, QString(), 9,
                      Qt::AlignLeft | Qt::AlignVCenter);
    }
    items << report::Box(QStringLiteral("shpCalce"), {1, 120, 276, 5.8}, kGold)
          << text(QStringLiteral("txtCalce"), {2, 121, 274, 4.2},
                  QStringLiteral("Data e ora stampa"), 8, Qt::AlignCenter);
    return doc;
}

void FillYearGrid(report::Document &doc, const GridContent &content)
{
    doc.setText(QStringLiteral("txtTitolo"), GridTitle(content.year));
    doc.setText(QStringLiteral("txtVeicolo"), text::Trim(content.tipo));
    doc.setText(QStringLiteral("txtModello"), VehicleCaption(content.marca, content.modello));
    doc.setText(QStringLiteral("txtTarga"), text::Trim(content.targa));
    for (int i = 0; i < kDays; ++i)
        doc.setText(GridMemoName(i), GridMark(content.booked.value(i)));
    doc.setText(QStringLiteral("txtCalce"), GridFooter(content.moment));
}

report::Document YearGrid(const GridContent &content)
{
    report::Document doc = YearGridLayout();
    FillYearGrid(doc, content);
    return doc;
}

} // namespace planner
