#include "core/lists/Deadlines.h"

#include "core/records/RecordLayout.h"
#include "core/text/Text.h"

#include <array>
#include <stdexcept>

namespace lists {
namespace {

constexpr std::array<Column, 11> deadlineLine(const char *dueField)
{
    return {value("Tipo", 20),
            label("  "),
            joined("Marca", "Modello", 30),
            label("  Targa: "),
            value("Targa", 12),
            label("  Scad. "),
            value(dueField, 10),
            label("  Km: "),
            value("Chilometri", 10),
            label("  Titolare: "),
            unpadded("Proprietario")};
}

constexpr const char *kFields[] = {"ScadRevisione", "ScadTagliando", "ScadAssicurazione",
                                   "ScadBollo"};
constexpr std::array<Column, 11> kLines[] = {deadlineLine(kFields[0]), deadlineLine(kFields[1]),
                                             deadlineLine(kFields[2]), deadlineLine(kFields[3])};

} // namespace

std::span<const Column> DeadlineLine(const QString &dueField)
{
    for (std::size_t i = 0; i < std::size(kFields); ++i)
        if (dueField == QLatin1String(kFields[i]))
            return kLines[i];
    throw std::out_of_range("no deadline field " + dueField.toStdString());
}

bool IsDue(const QString &date, const QDate &today)
{
    const auto day = text::ParseDate(text::Trim(date));
    return day && *day <= today.addDays(kDueWithinDays);
}

Accept DueAccept(const QString &dueField, const QDate &today)
{
    DeadlineLine(dueField); // refuses a field that is no due date
    const records::FixedField field = records::TRecVeicolo().field(dueField);
    const QDate last = today.addDays(kDueWithinDays);
    // Read from the stored bytes as IsDue() reads the field's text: the code page keeps the
    // digits and "/" as they are and makes no other byte one of them.
    return [field, last](QByteArrayView record) {
        const auto day = text::ParseDate(trimmedField(field, record));
        return day && *day <= last;
    };
}

} // namespace lists
