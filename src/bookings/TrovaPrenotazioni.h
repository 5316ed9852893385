#pragma once

#include "common/SearchWindow.h"

#include <span>

// The booking search over the year the booking card has open; a pick loads the booking into
// the card, which then saves over it.
class TfrmTrovaPrenotazioni : public TSearchWindow {
    Q_OBJECT
public:
    explicit TfrmTrovaPrenotazioni(QWidget *parent = nullptr);
    ~TfrmTrovaPrenotazioni() override;

    // The ten criteria, shared with the booking import.
    static std::span<const Filter> Criteria();

protected:
    void build() override;
};

namespace pickers {
// Opened by the booking card with "prenotazioni".
void OpenBookingSearch(QWidget *owner, const QString &keyword, TListWindow::Target target);
} // namespace pickers
