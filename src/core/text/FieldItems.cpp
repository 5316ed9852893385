/*
 * Builds the fixed item lists that the windows' combos offer, each a new QStringList on every
 * call. The numeric lists come from one zero-padding helper. Month names are taken from
 * text::MonthName and given a capital first letter. The other lists are literal lists, in the
 * order the combos show them.
 */
#include "core/text/FieldItems.h"

#include "core/text/Text.h"

namespace fields {

namespace {

// Pads each number to two digits with leading zeros, so numbered(0, 3) gives "00", "01", "02",
// "03"; when from exceeds to the list is empty.
QStringList numbered(int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return out;
}

} // namespace

QStringList DayItems()
{
    return numbered(1, 31);
}

QStringList HourItems()
{
    return numbered(0, 23);
}

QStringList MinuteItems()
{
    return numbered(0, 59);
}

QStringList MonthItems()
{
    QStringList items;
    for (int month = 1; month <= 12; ++month) {
        const QString name = text::MonthName(month);
        // Only the first letter is raised, so "gennaio" becomes "Gennaio".
        items << name.left(1).toUpper() + name.mid(1);
    }
    return items;
}

QStringList ProvinceItems()
{
    // The text is split on single spaces, so it must keep exactly one space between codes; a
    // doubled space would add an empty item.
    return QStringLiteral(
               "AG AL AN AO AP AQ AR AT AV BA BG BI BL BN BO BR BS BT BZ CA CB CE CH CI CL CN CO "
               "CR CS CT CZ EE EN FC FE FG FI FM FO FR GE GO GR IM IS KR LC LE LI LO LT LU MB MC "
               "MD ME MI MN MO MS MT NA NO NU OG OR OT PA PC PD PE PG PI PN PO PR PT PU PV PZ RA "
               "RC RE RG RI RM RN RO SA SI SO SP SR SS SV TA TE TN TO TP TR TS TV UD VA VB VC VE "
               "VI VR VT VV")
        .split(u' ');
}

QStringList TariffKindItems()
{
    return {QStringLiteral("Oraria"),  QStringLiteral("Giornaliera"),
            QStringLiteral("Weekend"), QStringLiteral("Settimanale"),
            QStringLiteral("Mensile"), QStringLiteral("Chilometrica")};
}

QStringList EmissionClassItems()
{
    return {QStringLiteral("Euro 5+"), QStringLiteral("Euro 5"), QStringLiteral("Euro 4"),
            QStringLiteral("Euro 3"),  QStringLiteral("Euro 2"), QStringLiteral("Euro 1"),
            QStringLiteral("Euro 0")};
}

QStringList EngineSizeItems()
{
    QStringList items{QStringLiteral("50 cc"), QStringLiteral("125 cc")};
    // Steps of 50 from 200 to 1000 inclusive add 17 items after the two fixed small sizes.
    for (int cc = 200; cc <= 1000; cc += 50)
        items << QStringLiteral("%1 cc").arg(cc);
    return items;
}

QStringList FuelLevelItems()
{
    return {QStringLiteral("Riserva"), QStringLiteral("1/4"), QStringLiteral("2/4"),
            QStringLiteral("3/4"), QStringLiteral("Pieno")};
}

} // namespace fields
