#pragma once

#include "common/SearchWindow.h"

// The customer search, also the customer picker of the booking card and of the contracts.
class TfrmTrovaClienti : public TSearchWindow {
    Q_OBJECT
public:
    explicit TfrmTrovaClienti(QWidget *parent = nullptr);
    ~TfrmTrovaClienti() override;

protected:
    void build() override;
};

namespace pickers {
// The search with the keyword of the asking window, and what a pick writes there: "clienti",
// "prenotazioni", "contratti_did_moto" or "contratti_did_scooter".
void OpenCustomerSearch(QWidget *owner, const QString &keyword, TListWindow::Target target);
} // namespace pickers
