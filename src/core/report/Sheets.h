#pragma once

#include "core/report/Document.h"

#include <QDateTime>
#include <QImage>
#include <QString>

#include <functional>

// The record sheets: what a card prints of the record it shows. Each sheet reads the card's
// controls by name at the moment of printing (saved or not) through `controls`, which returns
// a control's text as shown; the sheet trims each text and joins them with its fixed
// separators.
namespace report {

using ControlText = std::function<QString(const QString &control)>;

// "Stampa eseguita in data 05/03/2024 alle ore 14:07:09".
QString SheetFooter(const QDateTime &now);

// The one-page "Scheda informativa" of the customer, tariff and booking cards.
Document CustomerSheet(const ControlText &controls, const QDateTime &now, const QImage &logo);
Document TariffSheet(const ControlText &controls, const QDateTime &now, const QImage &logo);
Document BookingSheet(const ControlText &controls, const QDateTime &now, const QImage &logo);

// 'Scheda Veicolo': the fleet card's values under their captions, with the vehicle's photo.
Document VehicleSheet(const ControlText &controls, const QImage &photo);

// The maker named in the documents' information.
QString DocumentAuthor();

} // namespace report
