/*
 * The monthly booking summary, starting on a month choice over the grid.
 */
#include "bookings/RiepMensilePren.h"

// The monthly summary differs from the other two only in caption and scope.
TfrmRiepMensilePren::TfrmRiepMensilePren(QWidget *parent)
    : TBookingSummaryWindow(parent, QStringLiteral(" Riepilogo mensile prenotazioni veicoli"),
                            Scope::Month)
{
}
