#include "common/DateField.h"

#include "common/FieldHooks.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace fields {

void installDateField(QLineEdit *edit, const std::function<void()> &openPicker)
{
    edit->setReadOnly(true);
    onKey(edit, [edit, openPicker](QObject *, QKeyEvent *k) {
        if (isEnter(k) || isFocusMove(k) || isBareModifier(k))
            return KeyVerdict::Pass;
        if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete) {
            edit->clear();
            return KeyVerdict::Swallow;
        }
        // Every other key asks for the date: letters, digits, the arrows, Home, End, the
        // function keys, Escape. Combinations with Control or Alt stay the window's shortcuts,
        // but Alt+Down, which opens a list anywhere else, opens the picker too.
        const bool altDown = k->key() == Qt::Key_Down && (k->modifiers() & Qt::AltModifier);
        if (altDown || !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            openPicker();
            return KeyVerdict::Swallow;
        }
        return KeyVerdict::Pass;
    });
}

} // namespace fields
