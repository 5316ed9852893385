/*
 * Fills the booking summary from the global planner window and titles its printout from the
 * planner's make, model and year fields. build() sets up a plain list with no picking, count line
 * or first-line selection, then lays the banner and the find instructions over the result panel.
 * On each show that the program itself causes, the list is rebuilt from the planner's current cell
 * texts. Every step that reads the planner does nothing when frmPlanning is null.
 */
#include "planner/RiepPrenotazioni.h"
#include "ui_Planning.h"

#include "common/Globals.h"
#include "common/ListLook.h"
#include "core/planner/PlannerYear.h"
#include "planner/PlannerArt.h"
#include "planner/Planning.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QShowEvent>

TfrmRiepPrenotazioni::TfrmRiepPrenotazioni(QWidget *parent) : TListWindow(parent) {}

TfrmRiepPrenotazioni::~TfrmRiepPrenotazioni() = default;

void TfrmRiepPrenotazioni::build()
{
    setupList({.caption = QStringLiteral(" Riepilogo prenotazioni veicolo"),
               .title = QString(),
               .hint = QString(),
               .sorted = false,
               .itemWidth = 760,
               .pick = false,
               .countLine = false,
               .selectFirst = false});
    lstRecords()->setAccessibleName(QStringLiteral("Giorni prenotati"));
    // The title banner and, under it, how to find a line.
    listlook::layOutResultPanel(
        panContainer(),
        {.banner = plannerart::Banner(QStringLiteral("RIEPILOGO PRENOTAZIONI"), QSize(817, 53)),
         .bannerName = QStringLiteral("Riepilogo prenotazioni"),
         .instructions = QStringLiteral(
             "Digitare una o più parole consecutive presenti in una voce dell'elenco e premere "
             "Trova; premere di nuovo Trova per passare alla voce successiva con le stesse "
             "parole.")});
}

void TfrmRiepPrenotazioni::showEvent(QShowEvent *e)
{
    TListWindow::showEvent(e);
    // Spontaneous shows come from the window system, such as a restore from minimised, so only a
    // show made by the program rebuilds the list. With no planner, the entries already in the list
    // stay as they are.
    if (e->spontaneous() || !frmPlanning)
        return;
    // Each opening lists the cells afresh and starts its finds from the first line.
    lists::ListEntries entries;
    for (const QString &line : planner::BookedLines(frmPlanning->dayTexts()))
        entries.append({line, 0});
    setEntries(std::move(entries));
    // Focus goes to the find field, so the clerk can type a name straight away. The check covers a
    // list window that has no find field.
    if (txtTrova())
        txtTrova()->setFocus(Qt::OtherFocusReason);
}

QString TfrmRiepPrenotazioni::reportTitle() const
{
    // With no planner, the printout has an empty title.
    if (!frmPlanning)
        return QString();
    // ui() builds the planner's form on demand, so its fields can be read even if the planner was
    // never shown.
    const Ui::TfrmPlanning *planning = frmPlanning->ui();
    return planner::BookedListTitle(planning->txtMarca->text(), planning->txtModello->text(),
                                    planning->txtAnno->text());
}
