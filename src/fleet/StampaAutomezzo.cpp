/*
 * Builds the printable vehicle sheet from the texts of frmAutoparco's controls and its photo,
 * using the placeholder when that photo is null; TfrmStampaAutomezzo only sets the print ending
 * and its texts.
 */
#include "fleet/StampaAutomezzo.h"

#include "common/Globals.h"
#include "common/services/Printing.h"
#include "core/report/Sheets.h"
#include "fleet/Autoparco.h"

report::Document TVehicleSheetDialog::buildDocument()
{
    QImage photo = frmAutoparco->photo().image;
    if (photo.isNull())
        photo = foto::Placeholder().image;
    return report::VehicleSheet(printing::ControlTexts(frmAutoparco), photo);
}

TfrmStampaAutomezzo::TfrmStampaAutomezzo(QWidget *owner)
    : TVehicleSheetDialog(owner, {Ending::Print, QStringLiteral(" Stampa documento"),
                                  QStringLiteral("Stampa"), printing::DocumentPrintFailed()})
{
}
