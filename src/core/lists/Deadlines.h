#pragma once

#include "core/lists/ListLine.h"
#include "core/lists/Search.h"

#include <QDate>
#include <QString>

#include <span>

// The lists of vehicles whose revision, service, insurance or road tax falls due.
namespace lists {

// How many days ahead a due date is already listed.
constexpr int kDueWithinDays = 7;

// Type, make and model, "  Targa: " plate, "  Scad. " the due date of `dueField`, "  Km: "
// reading, "  Titolare: " owner. dueField is one of ScadRevisione, ScadTagliando,
// ScadAssicurazione, ScadBollo; any other throws std::out_of_range.
std::span<const Column> DeadlineLine(const QString &dueField);

// A due date, read strictly as dd/mm/yyyy, that is past or falls within kDueWithinDays of
// today. An empty date, or one that is no calendar day, is never due.
bool IsDue(const QString &date, const QDate &today);

// The vehicles of the fleet archive whose `dueField` is due.
Accept DueAccept(const QString &dueField, const QDate &today);

} // namespace lists
