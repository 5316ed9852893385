#include "common/Placing.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace forms {

namespace {

// A window placed after it was shown tells assistive technology that its controls moved with
// it, so a screen reader or a click by accessibility finds them where they are drawn.
void placeWindow(QWidget *w, const QPoint &at)
{
    const bool moved = w->pos() != at;
    w->move(at);
    if (moved && w->isVisible() && QAccessible::isActive()) {
        QAccessibleEvent event(w, QAccessible::LocationChanged);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace

void centreOnScreen(QWidget *w)
{
    if (QScreen *s = QGuiApplication::primaryScreen())
        placeWindow(w, s->availableGeometry().center() - w->rect().center());
}

void centreOnOwner(QWidget *w)
{
    if (QWidget *owner = w->parentWidget()) {
        const QRect area = owner->window()->frameGeometry();
        placeWindow(w, area.center() -
                           QPoint(w->frameGeometry().width() / 2, w->frameGeometry().height() / 2));
    } else {
        centreOnScreen(w);
    }
}

} // namespace forms
