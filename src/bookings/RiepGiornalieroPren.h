#pragma once

#include "bookings/SummaryWindow.h"

// Lists the bookings picked up on the chosen day, in pick-up order.
class TfrmRiepGiornalieroPren : public TBookingSummaryWindow {
    Q_OBJECT
public:
    explicit TfrmRiepGiornalieroPren(QWidget *parent = nullptr);
};
