#pragma once

// Records as a rental desk fills them, for every benchmark that reads an archive: every field a
// desk types, Italian names with their apostrophes and accents, codici fiscali that check,
// notes of 0 to 250 characters, bookings over the fleet's real makes and models, branches and
// days spread over the year. A nearly empty record reads, lays out and draws faster than the
// desk's own, and would flatter every figure measured on it.
//
// Everything is drawn from fixed seeds: record n of an archive is the same whatever the count,
// so a smaller archive is the first records of a larger one, and two runs measure the same
// bytes. The people and vehicles are numbered too: a booking's customer is customer k of the
// customer archive, its vehicle is vehicle k of the fleet.

#include "core/records/Record.h"

#include <QString>

namespace bench {

// The customers the bookings and contracts are drawn from, and the fleet they rent.
constexpr int kDeskCustomers = 20000;
constexpr int kDeskFleet = 300;

// Record n (from 1) of each archive, every field the desk fills set through the record's own
// class.
void fillCustomer(records::Record &r, int n);
// With `due` (dd/mm/yyyy), every deadline of the vehicle falls on that day, as a deadline list
// that lists every vehicle wants; otherwise they spread over two years.
void fillVehicle(records::Record &r, int n, const QString &due = QString());
void fillTariff(records::Record &r, int n);
// A booking picked up in `year`, on any day of it, for 0 to 7 days.
void fillBooking(records::Record &r, int n, int year = 2024);
// About one in ten is still to be paid.
void fillContract(records::Record &r, int n);

} // namespace bench
