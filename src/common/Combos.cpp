#include "common/Combos.h"

#include "common/FieldHooks.h"
#include "common/WheelGuard.h"
#include "core/text/Text.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace fields {

void installPickOnlyCombo(QComboBox *combo, bool foldCase)
{
    onKey(combo, [combo](QObject *, QKeyEvent *k) {
        if (isEnter(k) || isFocusMove(k) || isBareModifier(k))
            return KeyVerdict::Pass;
        if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete) {
            combo->setCurrentIndex(-1);
            combo->setEditText(QString());
            return KeyVerdict::Swallow;
        }
        // The value changes only by picking from the open list; the keys that would step
        // through the items in the closed combo (arrows, pages, Home, End) do nothing. F4 and
        // Alt+Down open the list for a desk that works from the keyboard.
        const bool opensList = k->key() == Qt::Key_F4 ||
                               (k->key() == Qt::Key_Down && (k->modifiers() & Qt::AltModifier));
        if (k->key() == Qt::Key_Left || k->key() == Qt::Key_Right || opensList)
            return KeyVerdict::Pass;
        return KeyVerdict::Swallow;
    });
    combo->installEventFilter(new WheelFilter(combo));
    onFocus(combo, [combo, foldCase](bool in) {
        if (in)
            return;
        const QString t = text::Trim(combo->currentText());
        bool known = false;
        for (int i = 0; i < combo->count() && !known; ++i)
            known = foldCase ? text::LowerCase(t) == text::LowerCase(combo->itemText(i))
                             : t == combo->itemText(i);
        if (!known) {
            combo->setCurrentIndex(-1);
            combo->setEditText(QString());
        }
    });
}

void installComboSelectionReset(QComboBox *combo)
{
    onFocus(combo, [combo](bool in) {
        if (!in)
            return;
        // Qt empties an editable combo's text with its selection: keep what was there.
        const QString keep = combo->currentText();
        combo->setCurrentIndex(-1);
        combo->setEditText(keep);
    });
}

void setupSuggestionCombo(QComboBox *combo, const QStringList &items)
{
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    // What is typed is stored as typed: no completion from the list slips in.
    combo->setCompleter(nullptr);
    // The edit inside an editable combo does not follow the combo's own font.
    combo->lineEdit()->setFont(combo->font());
    installComboSelectionReset(combo);
}

} // namespace fields
