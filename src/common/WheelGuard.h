#pragma once

#include <QEvent>
#include <QObject>

// The mouse wheel over the combos.
namespace fields {

// Swallows the wheel over the combos it is installed on: their value is picked from the open
// list only. The wheel goes on to the panel behind, which may scroll.
class WheelFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::Wheel)
            return false;
        e->ignore();
        return true;
    }
};

// Installed once on the application: no combo changes its value by the wheel unless it has the
// focus, and the wheel gives no combo the focus.
void installComboWheelGuard(QObject *application);

} // namespace fields
