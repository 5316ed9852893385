#pragma once

#include "common/SearchWindow.h"

// The vehicle search, also the vehicle picker of the booking card and of the contracts.
class TfrmTrovaAutomezzi : public TSearchWindow {
    Q_OBJECT
public:
    explicit TfrmTrovaAutomezzi(QWidget *parent = nullptr);
    ~TfrmTrovaAutomezzi() override;

protected:
    void build() override;
};

namespace pickers {
// The search with the keyword of the asking window, and what a pick writes there: "autoparco",
// "prenotazioni", "contratti_did_moto" or "contratti_did_scooter".
void OpenVehicleSearch(QWidget *owner, const QString &keyword, TListWindow::Target target);
} // namespace pickers
