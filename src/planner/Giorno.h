#pragma once

#include "planner/BookingDialog.h"

class QLabel;
class TfrmPlanning;
namespace planner {
struct DayOpening;
}

// The one-day booking dialog: books, changes or frees one day of the planner. Its caller keyword
// in lblMemory is the cell key; "Applica e chiudi" writes that cell of the planner and closes.
class TfrmGiorno : public TBookingDialog {
    Q_OBJECT
public:
    explicit TfrmGiorno(QWidget *parent = nullptr);

    QLabel *lblMemory = nullptr;
    QLabel *infGiorno = nullptr;
    QLabel *icnLibera = nullptr;
    QLabel *icnOccupata = nullptr;
    QLabel *icoLibera = nullptr;
    QLabel *icoOccupata = nullptr;

    // The cell keys in the order "Applica e chiudi" compares them.
    static QStringList Keywords();

public slots:
    void txtPrenotazioneChange();
    void btnChiudiClick() override;

protected:
    void build() override;
};

namespace giorno {
// A new dialog owned by the planner, preset with the day, run modally and freed.
void OpenDay(TfrmPlanning &planner, const planner::DayOpening &day);
} // namespace giorno
