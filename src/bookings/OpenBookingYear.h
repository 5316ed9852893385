#pragma once

#include <QString>

// The year open on the booking card, which its search, export and summaries read when they
// fill: the path of the year archive and the year, both trimmed; empty while the card has none.
namespace bookings {
QString OpenYearArchive();
QString OpenYear();
} // namespace bookings
