#pragma once

#include "common/ListWindow.h"

// The booked days of the planner's vehicle and year, in calendar order, read from the
// planner's cells as they stand (saved or not): "dd month  text", one line per booked day.
// The clerk finds a name with "Trova" and prints the list; nothing is picked from it.
class TfrmRiepPrenotazioni : public TListWindow {
    Q_OBJECT
public:
    explicit TfrmRiepPrenotazioni(QWidget *parent = nullptr);
    ~TfrmRiepPrenotazioni() override;

protected:
    void build() override;
    void showEvent(QShowEvent *e) override;
    // "Riepilogo prenotazioni veicolo <make> <model> anno <year>", as the planner shows them.
    QString reportTitle() const override;
};
