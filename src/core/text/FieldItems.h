#pragma once

#include <QStringList>

// The fixed lists of items the combos of the windows offer.
namespace fields {

// Item lists of the pick-only combos.
QStringList DayItems();    // "01".."31"
QStringList HourItems();   // "00".."23"
QStringList MinuteItems(); // "00".."59"
QStringList MonthItems();  // "Gennaio".."Dicembre"
// The 112 province codes, "EE" for abroad.
QStringList ProvinceItems();
// Suggestion lists of the editable combos of the tariff card and the contracts.
QStringList TariffKindItems();    // "Oraria" .. "Chilometrica"
QStringList EmissionClassItems(); // "Euro 5+" .. "Euro 0"
QStringList EngineSizeItems();    // "50 cc", "125 cc", "200 cc" .. "1000 cc"
QStringList FuelLevelItems();     // "Riserva" .. "Pieno"

} // namespace fields
