#pragma once

#include <QFont>

namespace forms {

// The windows' Verdana (DejaVu Sans where Verdana is missing).
QFont verdana(int points, bool bold);

} // namespace forms
