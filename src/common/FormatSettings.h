#pragma once

namespace forms {

// Process-wide formats: dates "dd/mm/yyyy" and the decimal comma for every Qt widget that
// formats by locale (calendars, spin boxes). Our own routines never read the locale.
void applyFormatSettings();

} // namespace forms
