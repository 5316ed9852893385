/*
 * Builds the contract export window of one variant by passing TExportWindow a single description.
 * It holds the caption, a function giving the archive path, the contract record layout, the
 * contract columns, the file and worksheet names and the help text.
 */
#include "contracts/ExpContratti_DID.h"

#include "core/env/Environment.h"
#include "core/export/ExportColumns.h"
#include "core/records/RecordLayout.h"

// The lambda captures variant by reference, so the variant must outlive the window.
TfrmExpContratti_DID::TfrmExpContratti_DID(const contracts::Variant &variant, QWidget *parent)
    : TExportWindow(parent,
                    {QString::fromUtf8(variant.exportCaption),
                     [&variant] { return env::ProgramFile(QLatin1String(variant.archiveName)); },
                     &records::TRecContratto(), exporting::ContractColumns,
                     QLatin1String(variant.exportFile), QLatin1String(variant.worksheet),
                     QString::fromUtf8(variant.exportHelpTitle),
                     ExportHelp(QString::fromUtf8(variant.exportSubject),
                                QStringLiteral("i contratti in archivio"))})
{
}
