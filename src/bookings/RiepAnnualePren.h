#pragma once

#include "bookings/SummaryWindow.h"

// Lists every booking of the open year, in pick-up order.
class TfrmRiepAnnualePren : public TBookingSummaryWindow {
    Q_OBJECT
public:
    explicit TfrmRiepAnnualePren(QWidget *parent = nullptr);
};
