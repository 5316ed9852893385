#pragma once

#include "common/DocumentDialog.h"

#include <QRect>
#include <QString>

// The year grid of the planner as it is on screen, saved or not; the two dialogs differ only
// in their ending.
class TYearGridDialog : public TDocumentDialog {
    Q_OBJECT
public:
    // picture: the illustration's name and place in the dialog's design.
    TYearGridDialog(QWidget *owner, Particulars particulars, QString pictureName,
                    const QRect &picture);

protected:
    void build() override;
    report::Document buildDocument() override;

private:
    QString m_pictureName;
    QRect m_picture;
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
