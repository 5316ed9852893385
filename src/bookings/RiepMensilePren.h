#pragma once

#include "bookings/SummaryWindow.h"

// Lists the bookings picked up in the chosen month, in pick-up order.
class TfrmRiepMensilePren : public TBookingSummaryWindow {
    Q_OBJECT
public:
    explicit TfrmRiepMensilePren(QWidget *parent = nullptr);
};
