#pragma once

#include "common/DocumentDialog.h"

// The year grid of the planner as it is on screen, saved or not; the two dialogs differ only
// in their ending.
class TYearGridDialog : public TDocumentDialog {
    Q_OBJECT
public:
    using TDocumentDialog::TDocumentDialog;

protected:
    report::Document buildDocument() override;
};

// Prints the year grid through the print dialog.
class TfrmStampaPlanning : public TYearGridDialog {
    Q_OBJECT
public:
    explicit TfrmStampaPlanning(QWidget *owner = nullptr);
};

// Shows the year grid in the preview.
class TfrmAnteprimaPlanning : public TYearGridDialog {
    Q_OBJECT
public:
    explicit TfrmAnteprimaPlanning(QWidget *owner = nullptr);
};
