/*
 * Sets up the generic export window for the customer archive by passing everything it needs to the
 * base class in one settings block; this constructor does nothing else.
 */
#include "customers/ExpClienti.h"

#include "core/env/Environment.h"
#include "core/export/ExportColumns.h"
#include "core/records/RecordLayout.h"

// The archive path is passed as a lambda, so it is worked out when the base calls it, not at
// construction.
TfrmExpClienti::TfrmExpClienti(QWidget *parent)
    : TExportWindow(parent, {QStringLiteral(" Esporta archivio clienti in Excel"),
                             [] { return env::ProgramFile(QStringLiteral("Clienti.pro")); },
                             &records::TRecCliente(), exporting::CustomerColumns,
                             QStringLiteral("Clienti.xls"), QStringLiteral("Riepilogo Clienti"),
                             QStringLiteral("Esportazione archivio clienti in Excel"),
                             ExportHelp(QStringLiteral("i dati anagrafici di tutti i clienti"),
                                        QStringLiteral("le schede in archivio"))})
{
}
