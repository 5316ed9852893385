#pragma once

#include "planner/BookingDialog.h"

class QComboBox;
class QGroupBox;
class QLabel;
class TfrmPlanning;
namespace planner {
struct RangeOpening;
}

// The date-range booking dialog: one text into every day from a start to an end day of the
// planner's year, after its checks and one question.
class TfrmIntervallo : public TBookingDialog {
    Q_OBJECT
public:
    explicit TfrmIntervallo(QWidget *parent = nullptr);

    QComboBox *txtGiornoInizio = nullptr;
    QComboBox *txtMeseInizio = nullptr;
    QComboBox *txtGiornoFine = nullptr;
    QComboBox *txtMeseFine = nullptr;
    QLabel *lblAnnoInizio = nullptr;
    QLabel *lblAnnoFine = nullptr;
    QLabel *lblDataInizio = nullptr;
    QLabel *lblDataFine = nullptr;

public slots:
    void btnChiudiClick() override;

protected:
    void build() override;

private:
    // Books every day of the checked range with the trimmed text.
    void BookRangeCells();
};

namespace intervallo {
// A new dialog owned by the planner, preset with the year and vehicle, run modally and freed.
void OpenRange(TfrmPlanning &planner, const planner::RangeOpening &range);
} // namespace intervallo
