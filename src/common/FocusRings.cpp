/*
 * Gives picture buttons keyboard reach and a visible focus. appendToTabRing chains them after a
 * card's last field, and a single ring widget follows the focus from tool button to tool button,
 * hiding when the focus goes elsewhere.
 */
#include "common/FocusRings.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include <memory>

namespace forms {

void appendToTabRing(QWidget *lastField, const QList<QWidget *> &buttons)
{
    QWidget *previous = lastField;
    for (QWidget *b : buttons) {
        b->setFocusPolicy(Qt::TabFocus);
        // Each step links the previous widget to the next, so the chain runs lastField, then the
        // buttons in list order.
        QWidget::setTabOrder(previous, b);
        previous = b;
    }
}

namespace {

// An orange ring drawn over the edge of the focused picture button; it takes no clicks.
class FocusRing : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0xF3, 0x9C, 0x12), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
};

} // namespace

void installPictureFocusRing(QApplication *application)
{
    // The slot's calls share one ring through this pointer; if the ring is destroyed with its
    // parent, the QPointer turns null and the next focus on a button makes a new one.
    auto ring = std::make_shared<QPointer<FocusRing>>();
    QObject::connect(application, &QApplication::focusChanged, application,
                     [ring](QWidget *, QWidget *now) {
                         auto *button = qobject_cast<QToolButton *>(now);
                         QWidget *parent = button ? button->parentWidget() : nullptr;
                         // Focus on anything but a tool button that has a parent, or on nothing,
                         // hides the ring.
                         if (!parent) {
                             if (*ring)
                                 (*ring)->hide();
                             return;
                         }
                         // The ring is made once and afterwards only moved to the focused button's
                         // parent. It is laid 3 pixels outside the button on each side, in the
                         // parent's coordinates, and raised over the button.
                         if (!*ring) {
                             *ring = new FocusRing(parent);
                             (*ring)->setObjectName(QStringLiteral("velarionFocusRing"));
                             (*ring)->setAttribute(Qt::WA_TransparentForMouseEvents);
                             (*ring)->setFocusPolicy(Qt::NoFocus);
                         } else if ((*ring)->parentWidget() != parent) {
                             (*ring)->setParent(parent);
                         }
                         (*ring)->setGeometry(button->geometry().adjusted(-3, -3, 3, 3));
                         (*ring)->raise();
                         (*ring)->show();
                     });
}

} // namespace forms
