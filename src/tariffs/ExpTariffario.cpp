/*
 * Sets up the export window for the tariff archive: its caption, the archive path, the tariff
 * record layout and its columns, the default spreadsheet name, the sheet and dialog titles, and
 * the help text. The path is given as a lambda, so env::ProgramFile is called only when the window
 * asks for it.
 */
#include "tariffs/ExpTariffario.h"

#include "core/env/Environment.h"
#include "core/export/ExportColumns.h"
#include "core/records/RecordLayout.h"

TfrmExpTariffario::TfrmExpTariffario(QWidget *parent)
    : TExportWindow(parent, {QStringLiteral(" Esporta listino tariffario in Excel"),
                             [] { return env::ProgramFile(QStringLiteral("Tariffario.pro")); },
                             &records::TRecTariffa(), exporting::TariffColumns,
                             QStringLiteral("Tariffario.xls"), QStringLiteral("Tariffario Noleggi"),
                             QStringLiteral("Esportazione listino tariffario in Excel"),
                             ExportHelp(QStringLiteral("i dati del tariffario"),
                                        QStringLiteral("le schede in archivio"))})
{
}
