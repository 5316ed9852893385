#include "common/WheelGuard.h"

#include <QComboBox>

namespace fields {

namespace {

// Process-wide: a combo under the mouse wheel changes its value only while it has the focus,
// so scrolling over a card never changes a field the desk is not working in. The wheel does
// not give a combo the focus either (Qt's wheel focus would do so just before the wheel
// reaches it): the wheel over an unfocused combo goes on to the panel behind.
class UnfocusedComboWheelGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Polish) {
            auto *combo = qobject_cast<QComboBox *>(o);
            if (combo && (combo->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
                combo->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
        if (e->type() != QEvent::Wheel)
            return false;
        auto *combo = qobject_cast<QComboBox *>(o);
        if (!combo || combo->hasFocus())
            return false;
        e->ignore();
        return true;
    }
};

} // namespace

void installComboWheelGuard(QObject *application)
{
    application->installEventFilter(new UnfocusedComboWheelGuard(application));
}

} // namespace fields
