/*
 * Leaves the planner as its vehicle chooser would: it fills the chooser's labels and the planner's
 * year field on the global windows, then shows the planner. clickDay and close act on that same
 * global planner window. fieldAt reads one length-prefixed field out of a year file's bytes.
 */
#include "support/PlannerDriver.h"

#include "common/Globals.h"
#include "core/planner/PlannerYear.h"
#include "planner/MenuCamere.h"
#include "planner/Planning.h"
#include "ui_MenuCamere.h"
#include "ui_Planning.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

namespace plannerdriver {

void open(const QString &year, const QString &plate, const QString &marca, const QString &modello)
{
    Ui::TfrmMenuCamere *chooser = frmMenuCamere->ui();
    chooser->lblVeicolo->setText(QStringLiteral("Scooter"));
    chooser->lblMarca->setText(marca);
    chooser->lblModello->setText(modello);
    chooser->lblTarga->setText(plate);
    // The year file path is built by planner::YearFilePath from the plate and the year passed in.
    chooser->lblFile->setText(planner::YearFilePath(plate, year));
    frmPlanning->ui()->txtAnno->setText(year);
    frmPlanning->show();
    // Lets the show and anything it posts run before the test goes on.
    QApplication::processEvents();
}

void close()
{
    QTest::mouseClick(frmPlanning->ui()->cmdEsci, Qt::LeftButton);
    QApplication::processEvents();
}

void clickDay(int index)
{
    // Clicks whichever picture the day shows now, booked or free.
    QAbstractButton *picture = frmPlanning->dayBooked(index) ? frmPlanning->bookedPicture(index)
                                                             : frmPlanning->freePicture(index);
    QTest::mouseClick(picture, Qt::LeftButton);
}

QByteArray fieldAt(const QByteArray &file, int offset)
{
    // The slice keeps the length byte, so a byte of 5 followed by "Hello" returns 6 bytes. The
    // byte is read unsigned so that lengths from 128 to 255 do not turn negative.
    return file.mid(offset, 1 + static_cast<unsigned char>(file.at(offset)));
}

} // namespace plannerdriver
