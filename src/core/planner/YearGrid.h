#pragma once

#include "core/report/Document.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The year grid on paper, "Planning Annuale": one A4 landscape page with the year in the
// title, twelve month rows of 31 day columns where every booked day carries an "X", the
// vehicle, and the moment of printing in the footer.
namespace planner {

// The layout with its design texts. The day memos are named "txtGen_01".."txtDic_31"; the
// texts a fill replaces are txtTitolo, txtVeicolo, txtModello, txtTarga, txtCalce and the
// 366 day memos.
report::Document YearGridLayout();

// What the planner shows at the moment of printing.
struct GridContent {
    QString year;
    QString tipo, marca, modello, targa;
    QList<bool> booked; // one per day index: the cell shows its booked picture
    QDateTime moment;
};

// Fills the layout's texts by name: every day memo is written, "X" or one blank.
void FillYearGrid(report::Document &doc, const GridContent &content);
report::Document YearGrid(const GridContent &content);

} // namespace planner
