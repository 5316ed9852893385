/*
 * Reads the trimmed lblFile and lblAnnoRit texts of the global booking card, or an empty string
 * while frmPrenotazioni is null.
 */
#include "bookings/OpenBookingYear.h"

#include "bookings/Prenotazioni.h"
#include "common/Globals.h"
#include "core/text/Text.h"
#include "ui_Prenotazioni.h"

namespace bookings {

QString OpenYearArchive()
{
    return frmPrenotazioni ? text::Trim(frmPrenotazioni->ui()->lblFile->text()) : QString();
}

QString OpenYear()
{
    return frmPrenotazioni ? text::Trim(frmPrenotazioni->ui()->lblAnnoRit->text()) : QString();
}

} // namespace bookings
