/*
 * Shows that an edit has the focus in one of two ways: a separate highlight widget that is visible
 * only while focused, or a style sheet on the edit that swaps its background colour.
 */
#include "common/FocusLook.h"

#include "common/FieldHooks.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

namespace fields {

void installFocusHighlight(QWidget *control, QWidget *highlight)
{
    highlight->lower();
    highlight->setVisible(control->hasFocus());
    // The highlight may be destroyed before the control; focus changes then do nothing.
    QPointer<QWidget> h(highlight);
    onFocus(control, [h](bool in) {
        if (h)
            h->setVisible(in);
    });
}

void installStyledBackground(QLineEdit *edit, bool whiteWhenIdle)
{
    const QString idle = whiteWhenIdle ? QStringLiteral("#FFFFFF") : QStringLiteral("#F0F8FF");
    auto paint = [edit, idle](bool focused) {
        edit->setStyleSheet(
            QStringLiteral("QLineEdit { background: %1; border: 1px solid #87CEEB; }")
                .arg(focused ? QStringLiteral("#FFFF00") : idle));
    };
    paint(edit->hasFocus());
    onFocus(edit, paint);
}

} // namespace fields
