#pragma once

#include "core/lists/ListLine.h"
#include "core/lists/Search.h"

#include <QString>

#include <span>

// The price list view: the tariffs of one price list, or of all of them.
namespace lists {

// Description in the list, "  Tariffa " kind, vehicle, "  Cl. " class, "  Posti: " seats,
// "  Prezzo: € " price.
std::span<const Column> PriceListLine();

// True when the tariff of price list `listino` belongs to the view asked for by `filter`: every
// tariff when the trimmed filter is empty; otherwise a tariff with a price list name in which
// the filter, as typed, occurs (letters A to Z folded).
bool InPriceList(const QString &filter, const QString &listino);

// The tariffs of the archive that InPriceList takes; empty (every tariff) for an empty filter.
Accept PriceListAccept(const QString &filter);

} // namespace lists
