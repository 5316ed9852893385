#pragma once

#include <QByteArray>
#include <QString>

// Driving the planner as the chooser leaves it: the vehicle and year file in the chooser's
// hidden labels, the year in the planner, then the planner shown.
namespace plannerdriver {

void open(const QString &year = QStringLiteral("2025"),
          const QString &plate = QStringLiteral("AB12345"),
          const QString &marca = QStringLiteral("Piaggio"),
          const QString &modello = QStringLiteral("Liberty 125"));
// Its exit picture: the year is saved and the launcher comes back.
void close();
// A click on the picture the day shows, free or booked.
void clickDay(int index);
// The length byte and the text of one field, as they lie in a year file.
QByteArray fieldAt(const QByteArray &file, int offset);

} // namespace plannerdriver
