/*
 * The yearly booking summary: no choice step, its grid fills on showing.
 */
#include "bookings/RiepAnnualePren.h"

// The yearly summary differs from the other two only in caption and scope.
TfrmRiepAnnualePren::TfrmRiepAnnualePren(QWidget *parent)
    : TBookingSummaryWindow(parent, QStringLiteral(" Riepilogo annuale prenotazioni veicoli"),
                            Scope::Year)
{
}
