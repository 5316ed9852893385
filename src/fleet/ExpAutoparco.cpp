/*
 * Sets up the shared export window for the fleet archive: its title, the archive path, the vehicle
 * record layout, the fleet columns, the default spreadsheet file and sheet name, and the help
 * text.
 */
#include "fleet/ExpAutoparco.h"

#include "core/env/Environment.h"
#include "core/export/ExportColumns.h"
#include "core/records/RecordLayout.h"

// The archive file name here is written as a literal equal to fleet::ArchiveName(), so the two
// must name the same file.
TfrmExpAutoparco::TfrmExpAutoparco(QWidget *parent)
    : TExportWindow(parent,
                    {QStringLiteral(" Esportazione archivio veicoli in Microsoft Excel"),
                     [] { return env::ProgramFile(QStringLiteral("Parco_Veicoli.pro")); },
                     &records::TRecVeicolo(), exporting::FleetColumns,
                     QStringLiteral("Parco_Veicoli.xls"), QStringLiteral("Parco Veicoli"),
                     QStringLiteral("Esportazione archivio veicoli in Microsoft Excel"),
                     ExportHelp(QStringLiteral("tutti i veicoli registrati nel parco automezzi"),
                                QStringLiteral("tutte le schede in archivio"))})
{
}
