/*
 * Hangs a field's rules on its control through small event filters that the control owns. Key
 * presses go to a rule that may swallow them, and focus changes go to a callback that never stops
 * the event. The remaining helpers sort key presses into the kinds those rules tell apart.
 */
#include "common/FieldHooks.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QWidget>

namespace fields {

namespace {

// Parented to the watched control, so it is deleted with the control; the callback gets true for
// FocusIn and false for FocusOut.
class FocusFilter : public QObject {
public:
    FocusFilter(std::function<void(bool in)> onFocus, QObject *parent)
        : QObject(parent), m_onFocus(std::move(onFocus))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
            // A combo's own list popping up is not leaving the field.
            if (static_cast<QFocusEvent *>(e)->reason() == Qt::PopupFocusReason)
                return false;
            m_onFocus(e->type() == QEvent::FocusIn);
        }
        // Always false: the control still handles its own focus, so its cursor and selection
        // behave as they would without the filter.
        return false;
    }

private:
    std::function<void(bool)> m_onFocus;
};

} // namespace

void onKey(QWidget *w, KeyFilter::Rule rule)
{
    // The filter is the widget's child and lives as long as the widget; each call adds another
    // filter, and Qt runs the one installed last first.
    w->installEventFilter(new KeyFilter(std::move(rule), w));
}

void onFocus(QWidget *w, std::function<void(bool)> f)
{
    w->installEventFilter(new FocusFilter(std::move(f), w));
}

bool isEnter(const QKeyEvent *k)
{
    // Both the main Return key and the keypad's Enter count.
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

bool isFocusMove(const QKeyEvent *k)
{
    return k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
}

bool isEditingKey(const QKeyEvent *k)
{
    return k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete ||
           k->key() == Qt::Key_Left || k->key() == Qt::Key_Right;
}

bool isBareModifier(const QKeyEvent *k)
{
    // True only for keys that modify or lock other keys and give no character of their own.
    switch (k->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

QLineEdit *lineEditOf(QWidget *control)
{
    // A non-editable combo has no line edit, so lineEdit() gives null and it ends like any other
    // control.
    if (auto *e = qobject_cast<QLineEdit *>(control))
        return e;
    if (auto *c = qobject_cast<QComboBox *>(control))
        return c->lineEdit();
    return nullptr;
}

} // namespace fields
