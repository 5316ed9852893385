#pragma once

#include <QString>

namespace fleet {

// The fleet archive in the program folder, one vehicle a record: written by the fleet card,
// read by its search, the slideshow and the deadline lists.
inline QString ArchiveName()
{
    return QStringLiteral("Parco_Veicoli.pro");
}

} // namespace fleet
