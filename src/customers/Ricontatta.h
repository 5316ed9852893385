#pragma once

#include "common/ListWindow.h"

// The customers flagged "Da ricontattare", listed when the window is shown; a pick loads the
// customer into the customer card.
class TfrmRicontatta : public TListWindow {
    Q_OBJECT
public:
    explicit TfrmRicontatta(QWidget *parent = nullptr);
    ~TfrmRicontatta() override;

protected:
    void build() override;
    void showEvent(QShowEvent *e) override;
};

namespace pickers {
// Opened by the customer card's call-back button; there is no keyword.
void OpenCallBackList(QWidget *owner, TListWindow::Target target);
} // namespace pickers
