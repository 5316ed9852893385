/*
 * Turns a label and an optional button into one link. Each gets a pointing cursor, the accessible
 * name and an event filter that repaints the label's text on press and on release. The label's
 * filter also runs onClick when a release lands inside the label. The button's filter only
 * repaints, and the button's clicked signal runs onClick instead. Each filter is parented to the
 * widget it watches, so it is deleted with that widget.
 */
#include "common/LinkLabels.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>

#include <utility>

namespace forms {

namespace {

void paintLink(QLabel *link, const QColor &c)
{
    QPalette p = link->palette();
    p.setColor(QPalette::WindowText, c);
    link->setPalette(p);
}

class LinkFilter : public QObject {
public:
    LinkFilter(QLabel *link, std::function<void()> onClick, QObject *parent)
        : QObject(parent), m_link(link), m_onClick(std::move(onClick))
    {
    }

protected:
    // Returns false in every case, so the watched widget still gets its press and release. Release
    // repaints before testing the position: a press dragged off the label and released outside
    // restores the rest colour without clicking.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonPress) {
            paintLink(m_link, linkPressedColour());
        } else if (e->type() == QEvent::MouseButtonRelease) {
            paintLink(m_link, linkRestColour());
            // The label has no click of its own; the icon's click comes from its button.
            if (o == m_link && m_link->rect().contains(static_cast<QMouseEvent *>(e)->pos()))
                m_onClick();
        }
        return false;
    }

private:
    QLabel *m_link;
    std::function<void()> m_onClick;
};

} // namespace

QColor linkRestColour()
{
    return QColor(0x00, 0x00, 0x8B);
}

QColor linkPressedColour()
{
    return QColor(0xFF, 0xA5, 0x00);
}

void makeLink(QLabel *link, QAbstractButton *icon, const QString &accessibleName,
              const std::function<void()> &onClick)
{
    paintLink(link, linkRestColour());
    link->setCursor(Qt::PointingHandCursor);
    link->setAccessibleName(accessibleName);
    link->installEventFilter(new LinkFilter(link, onClick, link));
    if (icon) {
        icon->setCursor(Qt::PointingHandCursor);
        icon->setAccessibleName(accessibleName);
        // The empty onClick is never called: this filter watches the button, so o never equals
        // m_link.
        icon->installEventFilter(new LinkFilter(link, {}, icon));
        QObject::connect(icon, &QAbstractButton::clicked, link, [onClick] { onClick(); });
    }
}

} // namespace forms
