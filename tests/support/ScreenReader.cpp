#include "support/ScreenReader.h"

#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

void hearNothing(QAccessibleEvent *) {}

void setActive(bool active)
{
    // QAccessible::setActive() only tells the observers: whether Qt sends its events at all is
    // the platform's state, which the bridge sets.
    if (QPlatformAccessibility *platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility())
        platform->setActive(active);
}

} // namespace

ActiveScreenReader::ActiveScreenReader()
{
    QAccessible::installUpdateHandler(hearNothing);
    setActive(true);
}

ActiveScreenReader::~ActiveScreenReader()
{
    setActive(false);
    QAccessible::installUpdateHandler(nullptr);
}
