/*
 * Builds the printable year grid from what the global planner window holds now, saved or not, and
 * serves both the print dialog and the preview dialog. Each dialog passes its ending, caption,
 * button text and failure message to TDocumentDialog and names its own illustration. build()
 * places that illustration after the base build. buildDocument() gathers the vehicle fields, one
 * booked flag per day and the current time, and hands them to planner::YearGrid.
 */
#include "planner/StampaPlanning.h"
#include "ui_Planning.h"

#include "common/Globals.h"
#include "common/services/Printing.h"
#include "core/env/Environment.h"
#include "core/planner/PlannerYear.h"
#include "core/planner/YearGrid.h"
#include "planner/Planning.h"

TYearGridDialog::TYearGridDialog(QWidget *owner, Particulars particulars, QString pictureName,
                                 const QRect &picture)
    : TDocumentDialog(owner, std::move(particulars)), m_pictureName(std::move(pictureName)),
      m_picture(picture)
{
}

void TYearGridDialog::build()
{
    TDocumentDialog::build();
    placeIllustration(QRect(18, 18, 326, 215), m_picture, m_pictureName);
}

report::Document TYearGridDialog::buildDocument()
{
    // Always the planner's global window: the cells and the vehicle as shown right now.
    const Ui::TfrmPlanning *p = frmPlanning->ui();
    planner::GridContent content;
    content.year = p->txtAnno->text();
    content.tipo = p->txtVeicolo->text();
    content.marca = p->txtMarca->text();
    content.modello = p->txtModello->text();
    content.targa = p->txtTarga->text();
    // Exactly kDays flags go in, in cell order with index 0 first. dayBooked() reads each cell's
    // picture state, so the grid matches the screen.
    for (int i = 0; i < planner::kDays; ++i)
        content.booked << frmPlanning->dayBooked(i);
    // The grid is stamped with the time it is built, so a preview and a later print each carry
    // their own moment.
    content.moment = env::Now();
    return planner::YearGrid(content);
}

TfrmStampaPlanning::TfrmStampaPlanning(QWidget *owner)
    : TYearGridDialog(owner,
                      {Ending::Print, QStringLiteral(" Stampa scheda corrente"),
                       QStringLiteral("Stampa"), printing::DocumentPrintFailed()},
                      QStringLiteral("imgLogo01"), QRect(22, 26, 317, 198))
{
}

TfrmAnteprimaPlanning::TfrmAnteprimaPlanning(QWidget *owner)
    : TYearGridDialog(owner,
                      {Ending::Preview, QStringLiteral(" Anteprima di stampa"),
                       QStringLiteral("Mostra anteprima"), printing::PreviewFailed()},
                      QStringLiteral("imgLogo02"), QRect(23, 30, 315, 191))
{
}
