#pragma once

#include "common/ExportWindow.h"
#include "core/export/BookingSummary.h"

class QComboBox;
class QLabel;
class QPushButton;

// The booking summaries of the year open on the booking card: the bookings taken by a choice
// of year, month or day, in pick-up order, in an export window. The monthly and daily ones
// start on a choice step, panAnno, which lies over the grid until a fill finds records.
class TBookingSummaryWindow : public TExportWindow {
    Q_OBJECT
public:
    using Scope = exporting::SummaryChoice::Scope;

    TBookingSummaryWindow(QWidget *parent, const QString &caption, Scope scope);

    Scope scope() const { return m_scope; }
    QWidget *choicePanel() const;   // panAnno; null for the yearly summary
    QLabel *yearLabel() const;      // lblAnno
    QComboBox *monthChoice() const; // cboSelezione
    QComboBox *dayChoice() const;   // cboGiorno, daily only

public slots:
    void btnVisualizzaClick();

protected:
    void build() override;
    void fillOnShow() override;

private:
    void buildChoiceStep();
    // Reads the archive for the choice; false when the window must stay as it is.
    bool fill();

    Scope m_scope;
    QWidget *m_panAnno = nullptr;
    QLabel *m_lblAnno = nullptr;
    QComboBox *m_cboSelezione = nullptr;
    QComboBox *m_cboGiorno = nullptr;
};
