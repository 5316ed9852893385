#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QLineEdit;
class QObject;
class QWidget;

// Behaviours installed on the edits and combos of the windows. Each is written once and
// installed on the controls a window names. Tab and Shift+Tab always move the focus: no key
// filter swallows them.
namespace fields {

// The highlight rectangle behind an edit shows while the edit has the focus.
void installFocusHighlight(QWidget *control, QWidget *highlight);
// The edit's own background: idle colour (AliceBlue, or white on light-blue panels) and
// yellow while focused, with a SkyBlue border.
void installStyledBackground(QLineEdit *edit, bool whiteWhenIdle = false);

// Enter moves the focus to the next control of the chain; the last goes back to the first.
void installEnterChain(const QList<QWidget *> &chain);
// Enter in the edit only moves the focus to the button, whose own Enter then clicks it.
void installEnterToButton(QWidget *edit, QWidget *button);
// Enter in the edit does nothing, whatever was installed on it before: the buttons must be
// pressed.
void installEnterIgnored(QWidget *edit);

// The typing limit of an edit (or editable combo). Text the program sets stays whole: only a
// save cuts it to its field. Pasted text is cut to what fits (key filters apply to typing only).
void setTypingLimit(QWidget *control, int maxLength);

// Key filters.
void installForbiddenCharFilter(QWidget *control, bool allowAmpersand = false);
void installDigitsOnlyFilter(QWidget *control);
void installAmountKeyFilter(QWidget *control);
// Days, months, hours and minutes: keys cannot type or step through the items (arrows, pages,
// Home, End and the wheel do nothing), Backspace and Delete empty the text, the list opens
// with F4 or Alt+Down and the value is picked from it; on leaving, a text that is not one of
// the items is emptied (foldCase: compare in lower case, as the planner's range does).
void installPickOnlyCombo(QComboBox *combo, bool foldCase = false);
// Installed once on the application: no combo changes its value by the wheel unless it has the
// focus, and the wheel gives no combo the focus.
void installComboWheelGuard(QObject *application);
// Installed once on the application: a value set into an edit that does not have the focus
// shows from its first character, also when it is the text the edit already held.
void installStartOfValueShown(QObject *application);
// The width a line edit has for its text, inside its frame and margins.
int textRoomOf(const QLineEdit *edit);
// Entering a combo forgets its selected item but keeps its text.
void installComboSelectionReset(QComboBox *combo);
// A read-only date edit: Backspace and Delete empty it; any other key (arrows, Home, End,
// function keys and Escape included) runs openPicker, except Tab, Enter, bare modifiers and the
// window's Control and Alt shortcuts (Alt+Down opens it).
void installDateField(QLineEdit *edit, const std::function<void()> &openPicker);

// Typing families: the text is rewritten as the user types.
void installUpperTrimmedTyping(QWidget *control);
void installUpperTyping(QWidget *control);
void installTrimmedTyping(QWidget *control); // also trimmed on leaving
// On leaving a province combo: upper-cased and trimmed, not checked against the list.
void installProvinceExit(QComboBox *combo);
// On leaving an amount edit: normalised with the window's number of decimals, unless it still
// holds the amount as the program read it (see showAmountAsRead).
void installAmountExit(QLineEdit *edit, int decimals);
// Puts an amount into its field as it was read (from a record, or "0,00" on a new card). Until
// the text changes, neither leaving the field nor saving rewrites it: a stored figure the
// program cannot read stays for the desk to see and mend, never zeroed behind its back.
void showAmountAsRead(QWidget *amount, const QString &text);
// True while the field holds the text showAmountAsRead put there.
bool isAmountAsRead(const QWidget *amount);

// Item lists of the pick-only combos.
QStringList DayItems();    // "01".."31"
QStringList HourItems();   // "00".."23"
QStringList MinuteItems(); // "00".."59"
QStringList MonthItems();  // "Gennaio".."Dicembre"
// The 112 province codes, "EE" for abroad.
QStringList ProvinceItems();
// Suggestion lists of the editable combos of the tariff card and the contracts.
QStringList TariffKindItems();    // "Oraria" .. "Chilometrica"
QStringList EmissionClassItems(); // "Euro 5+" .. "Euro 0"
QStringList EngineSizeItems();    // "50 cc", "125 cc", "200 cc" .. "1000 cc"
QStringList FuelLevelItems();     // "Riserva" .. "Pieno"

// An editable combo that suggests items but takes any text: no item selected at first, no
// completion slipping into what is typed, and entering it forgets the selection, not the text.
void setupSuggestionCombo(QComboBox *combo, const QStringList &items);

// The text of an edit, an editable combo or a label.
QString textOf(const QWidget *control);
void setTextOf(QWidget *control, const QString &text);

// The same for one control whose kind is found once: a card reads and sets the same controls
// at every step through its records, and asking each control its class at every step costs
// more than reading its text.
class TextControl {
public:
    explicit TextControl(QWidget *control = nullptr);
    QString text() const;
    void setText(const QString &text) const;

private:
    enum class Kind { Other, Edit, Combo, Label };
    QWidget *m_control;
    Kind m_kind;
};

} // namespace fields
