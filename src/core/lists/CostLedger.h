#pragma once

#include "core/lists/ListLine.h"
#include "core/lists/Order.h"

#include <QString>

#include <span>

// The cost ledger of one vehicle: its costs in the order they were entered and their total.
namespace lists {

// "Data: " date, "   Da: " payer, "   A: " payee, "  Causale: " reason, "  Costo: € " amount.
// Every field fits its column whole, so a line stands for exactly one set of values.
std::span<const Column> CostLine();

// The cost file of the vehicle with this record number: "Costi_Veicolo_<n>.pro".
QString CostFileName(const QString &vehicleNumber);

struct CostLedger {
    ListEntries entries;     // file order
    double sum = 0;          // the amounts that read as numbers
    bool unreadable = false; // a listed cost whose amount is not a number, left out of the sum
};

// Reads the cost file (a missing one is created empty). A cost with an empty amount is neither
// listed nor summed; one whose amount does not read is listed, so it can be mended, but not
// summed. Throws FileError when the file cannot be opened or read.
CostLedger ReadCostLedger(const QString &path);

// The total as the ledger shows it: "€ " and the sum to two decimals with the decimal comma,
// no thousands separator ("€ 30,30", "€ 1000,00", "€ 0,00").
QString CostTotalText(double sum);

} // namespace lists
