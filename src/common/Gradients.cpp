/*
 * An event filter paints a vertical gradient over the whole widget at each paint event, before the
 * widget paints itself.
 */
#include "common/Gradients.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

namespace forms {

class GradientFilter : public QObject {
public:
    GradientFilter(QColor top, QColor bottom, QObject *parent)
        : QObject(parent), m_top(top), m_bottom(bottom)
    {
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            auto *w = static_cast<QWidget *>(o);
            QPainter p(w);
            // The gradient runs from y 0 to the widget's height, so the top colour meets the top
            // edge and the bottom colour the bottom edge.
            QLinearGradient g(0, 0, 0, w->height());
            g.setColorAt(0, m_top);
            g.setColorAt(1, m_bottom);
            p.fillRect(w->rect(), g);
        }
        // Returning false lets the widget paint its own content over the gradient.
        return false;
    }

private:
    QColor m_top, m_bottom;
};

void setVerticalGradient(QWidget *w, const QColor &top, const QColor &bottom)
{
    // The filter is parented to the widget, so it is freed with it.
    w->installEventFilter(new GradientFilter(top, bottom, w));
}

} // namespace forms
