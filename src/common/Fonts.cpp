/*
 * Every window gets one font this way: the size and weight hold whichever listed family is
 * installed.
 */
#include "common/Fonts.h"

#include <QString>
#include <QStringList>

namespace forms {

QFont verdana(int points, bool bold)
{
    QFont f;
    f.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

} // namespace forms
