/*
 * Sets up the booking export window by handing TExportWindow its texts, the booking record layout,
 * the booking column set and the archive source.
 */
#include "bookings/ExpPrenotazioni.h"

#include "bookings/OpenBookingYear.h"
#include "core/export/ExportColumns.h"
#include "core/records/RecordLayout.h"

// The archive path is a lambda, so it is read when called rather than now, and follows the year
// later opened on the booking card.
TfrmExpPrenotazioni::TfrmExpPrenotazioni(QWidget *parent)
    : TExportWindow(
          parent,
          {QStringLiteral(" Esporta archivio prenotazioni mezzi"),
           [] { return bookings::OpenYearArchive(); }, &records::TRecPrenotazione(),
           exporting::BookingColumns, QStringLiteral("Prenotazioni_Veicoli.xls"),
           QStringLiteral("Prenotazioni Veicoli"),
           QStringLiteral("Esportazione archivio prenotazioni mezzi in Excel"),
           ExportHelp(
               QStringLiteral(
                   "tutte le schede delle prenotazioni dei veicoli registrate in un anno solare"),
               QStringLiteral("le schede in archivio"))})
{
}
