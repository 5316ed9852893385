#pragma once

#include "common/DocumentDialog.h"

// The vehicle sheet of the fleet card as it is on screen, with the card's photo (or the
// placeholder when it has none); the two dialogs differ only in their ending.
class TVehicleSheetDialog : public TDocumentDialog {
    Q_OBJECT
public:
    using TDocumentDialog::TDocumentDialog;

protected:
    report::Document buildDocument() override;
};

// Prints the vehicle sheet through the print dialog.
class TfrmStampaAutomezzo : public TVehicleSheetDialog {
    Q_OBJECT
public:
    explicit TfrmStampaAutomezzo(QWidget *owner = nullptr);
};
