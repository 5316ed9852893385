#pragma once

#include <QStringList>

class QComboBox;

// What a combo takes and from where: only its items, or any text it suggests items for.
namespace fields {

// Days, months, hours and minutes: keys cannot type or step through the items (arrows, pages,
// Home, End and the wheel do nothing), Backspace and Delete empty the text, the list opens
// with F4 or Alt+Down and the value is picked from it; on leaving, a text that is not one of
// the items is emptied (foldCase: compare in lower case, as the planner's range does).
void installPickOnlyCombo(QComboBox *combo, bool foldCase = false);

// Entering a combo forgets its selected item but keeps its text.
void installComboSelectionReset(QComboBox *combo);

// An editable combo that suggests items but takes any text: no item selected at first, no
// completion slipping into what is typed, and entering it forgets the selection, not the text.
void setupSuggestionCombo(QComboBox *combo, const QStringList &items);

} // namespace fields
