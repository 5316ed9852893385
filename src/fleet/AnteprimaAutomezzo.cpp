/*
 * Sets up the shared vehicle-sheet dialog for preview, with its window title, button caption and
 * preview-failure message.
 */
#include "fleet/AnteprimaAutomezzo.h"

#include "common/services/Printing.h"

TfrmAnteprimaAutomezzo::TfrmAnteprimaAutomezzo(QWidget *owner)
    : TVehicleSheetDialog(owner,
                          {Ending::Preview, QStringLiteral(" Anteprima di stampa"),
                           QStringLiteral("Mostra anteprima"), printing::DocumentPreviewFailed()})
{
}
