#pragma once

#include <QString>

#include <initializer_list>

// Bookings written into a year archive as the booking card saves them: the pick-up day,
// month name (as the card's list spells it), year, date "dd/mm/yyyy", hours, minutes and time,
// and the customer.
struct BookingRow {
    const char *customer;
    const char *day;
    const char *month;       // "Gennaio" .. "Dicembre"
    const char *monthNumber; // "01" .. "12"
    const char *hours;
    const char *minutes;
};

void appendBookings(const QString &path, std::initializer_list<BookingRow> bookings,
                    const QString &year = QStringLiteral("2024"));

// B1 to B4 saved in this order, picked up 15/09 09:30, 03/01 18:00, 15/09 08:45, 03/01 07:15.
void appendFourBookings(const QString &path);
