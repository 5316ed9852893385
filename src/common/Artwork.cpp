/*
 * Gives controls their pictures and style sheets at their first Show event rather than when they
 * are created. onFirstShow runs the work at once on a widget that is already visible; otherwise it
 * installs a one-shot event filter parented to that widget. Picture buttons get their icon this
 * way, and at once the hand cursor, a tooltip and an accessible name.
 */
#include "common/Artwork.h"

#include <QAbstractButton>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QToolButton>

#include <functional>
#include <utility>

namespace forms {

namespace {

// Pictures are drawn from vector artwork: doing it when a control is first shown, not when its
// window is created, keeps start-up quick although every window is created then.
void applyArt(QObject *o, const QString &resource)
{
    if (auto *b = qobject_cast<QAbstractButton *>(o)) {
        b->setIcon(QIcon(resource));
        // The icon takes the button's size at the moment it is first shown, so the geometry given
        // before then decides it.
        b->setIconSize(b->size());
    } else if (auto *l = qobject_cast<QLabel *>(o)) {
        l->setPixmap(QIcon(resource).pixmap(l->size()));
    }
}

// Does its work when the control it watches is first shown, then goes.
class FirstShowFilter : public QObject {
public:
    FirstShowFilter(std::function<void()> work, QObject *parent)
        : QObject(parent), m_work(std::move(work))
    {
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show) {
            m_work();
            // Removed and deleted later, not at once, because this filter is still running inside
            // its own eventFilter; returning false lets the widget handle Show as usual.
            o->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_work;
};

void onFirstShow(QWidget *w, std::function<void()> work)
{
    if (w->isVisible()) {
        work();
        return;
    }
    w->installEventFilter(new FirstShowFilter(std::move(work), w));
}

void artOnShow(QWidget *w, const QString &resource)
{
    onFirstShow(w, [w, resource] { applyArt(w, resource); });
}

} // namespace

void setPixmapOnShow(QLabel *label, const QString &resource)
{
    artOnShow(label, resource);
}

void setStyleSheetOnShow(QWidget *w, const QString &sheet)
{
    onFirstShow(w, [w, sheet] { w->setStyleSheet(sheet); });
}

void setPicture(QAbstractButton *button, const QString &resource, const QString &accessibleName)
{
    // An empty resource leaves the button's picture as it is and still sets the cursor, tooltip
    // and name.
    if (!resource.isEmpty())
        artOnShow(button, resource);
    button->setCursor(Qt::PointingHandCursor);
    // A tooltip that is empty or only repeats the old accessible name is replaced; a tooltip set
    // in any other way is kept.
    if (button->toolTip().isEmpty() || button->toolTip() == button->accessibleName())
        button->setToolTip(accessibleName);
    button->setAccessibleName(accessibleName);
}

QToolButton *makePictureButton(QWidget *parent, const char *name, const QRect &where,
                               const QString &resource, const QString &accessibleName)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(where);
    b->setAutoRaise(true);
    b->setIconSize(where.size() - QSize(6, 6));
    setPicture(b, resource, accessibleName);
    return b;
}

} // namespace forms
