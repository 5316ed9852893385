/*
 * The daily booking summary, starting on a day-and-month choice over the grid.
 */
#include "bookings/RiepGiornalieroPren.h"

// The daily summary differs from the other two only in caption and scope.
TfrmRiepGiornalieroPren::TfrmRiepGiornalieroPren(QWidget *parent)
    : TBookingSummaryWindow(parent, QStringLiteral(" Riepilogo giornaliero prenotazioni veicoli"),
                            Scope::Day)
{
}
