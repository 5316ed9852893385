#pragma once

#include "common/SearchWindow.h"

// The tariff search, also the tariff picker of the contracts.
class TfrmTrovaTariffa : public TSearchWindow {
    Q_OBJECT
public:
    explicit TfrmTrovaTariffa(QWidget *parent = nullptr);
    ~TfrmTrovaTariffa() override;

protected:
    void build() override;
};

namespace pickers {
// The search with the keyword of the asking window, and what a pick writes there: "tariffario",
// "contratti_did_moto" or "contratti_did_scooter".
void OpenTariffSearch(QWidget *owner, const QString &keyword, TListWindow::Target target);
} // namespace pickers
