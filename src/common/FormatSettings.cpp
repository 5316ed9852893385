/*
 * Italian formats become the default for every QLocale made afterwards.
 */
#include "common/FormatSettings.h"

#include <QLocale>

namespace forms {

void applyFormatSettings()
{
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
}

} // namespace forms
