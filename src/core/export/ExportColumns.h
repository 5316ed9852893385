#pragma once

#include "core/export/ExportTable.h"

#include <QList>

// The column tables of the export windows: what each grid shows, which of its cells the user
// may change before exporting, and the file's header cells.
namespace exporting {

QList<Column> CustomerColumns(); // Clienti.pro, 25 columns
QList<Column> FleetColumns();    // Parco_Veicoli.pro, 25 columns
QList<Column> TariffColumns();   // Tariffario.pro, 25 columns
QList<Column> BookingColumns();  // <yyyy>.car, 18 columns
// A contract archive, 25 columns: the residence, start and end joined from two fields each.
QList<Column> ContractColumns();
// The booking columns and the pick-up key "Codice Univoco", 19 columns.
QList<Column> BookingSummaryColumns();

} // namespace exporting
