#pragma once

#include "common/AppWindow.h"
#include "common/LazyForm.h"
#include "core/planner/PlannerYear.h"

#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class QAbstractButton;
class QLabel;

namespace Ui {
class TfrmPlanning;
}

// The planner: the booking year of one vehicle as twelve rows of day cells, violet free and
// red booked. The chooser fills its year and vehicle and shows it; showing loads the year file,
// closing saves it and brings the launcher back.
//
// A day cell is three controls named after the day: the free picture lib<Mmm>_<dd>, the booked
// picture occ<Mmm>_<dd> on the same spot, and the hidden label mem<Mmm>_<dd> holding the text.
// setDay() is the only writer of a cell: the reset, the load and the booking dialogs all go
// through it, so the pictures always follow the text.
class TfrmPlanning : public LazyForm<TAppWindow> {
    Q_OBJECT
public:
    explicit TfrmPlanning(QWidget *parent = nullptr);
    ~TfrmPlanning() override;

    Ui::TfrmPlanning *ui() const
    {
        ensureBuilt();
        return m_ui.get();
    }

    // The cell writer: stores the trimmed text and shows the picture that matches it.
    void setDay(int index, const QString &text);
    // The same by cell key ("gen_01".."dic_31"); a key that is no cell's changes nothing.
    bool setDay(const QString &key, const QString &text);
    QString dayText(int index) const;
    // Whether the cell shows its booked picture. It reads the picture's own state, so it holds
    // while the planner is hidden too.
    bool dayBooked(int index) const;
    QStringList dayTexts() const;

    QAbstractButton *freePicture(int index) const;
    QAbstractButton *bookedPicture(int index) const;

    // Where the booking dialogs plug in: a day click that passes its checks, and the range
    // button, hand over what the dialog is preset with. The one-day and the date-range booking
    // dialogs are installed from the start; tests may put recorders in their place.
    using DayDialog = std::function<void(TfrmPlanning &, const planner::DayOpening &)>;
    using RangeDialog = std::function<void(TfrmPlanning &, const planner::RangeOpening &)>;
    static void setDayDialog(DayDialog open);
    static void setRangeDialog(RangeDialog open);

public slots:
    void cmdNuovoClick();
    void cmdSalvaClick();
    void dayClick(int index);
    void cmdIntervalloClick();
    void cmdRiepilogoClick();
    void cmdAnteprimaClick();
    void cmdStampaClick();
    void cmdGuidaClick();
    void cmdEsciClick();

protected:
    void build() override;
    void showEvent(QShowEvent *e) override;
    bool beforeBackToLauncher() override;

private:
    void buildCells();
    void load();
    // Writes the year file; false when it could not be written (nothing is said).
    bool saveYear();

    std::unique_ptr<Ui::TfrmPlanning> m_ui;
    std::array<QAbstractButton *, planner::kDays> m_free{};
    std::array<QAbstractButton *, planner::kDays> m_booked{};
    std::array<QLabel *, planner::kDays> m_text{};
    // The year file could not be read, or was cut short: saving would write the grid over the
    // bookings it holds.
    bool m_loadFailed = false;
};
