/*
 * Installs typing rules on an edit or editable combo. rewriteOnTyping passes each user edit
 * through a rule and puts the caret back. The installers choose the rule: upper case, trimmed, or
 * both. Two of them add a trim when the focus leaves.
 */
#include "common/TypingRules.h"

#include "common/ControlText.h"
#include "common/FieldHooks.h"
#include "core/text/Text.h"

#include <QComboBox>
#include <QLineEdit>

#include <functional>

namespace fields {

namespace {

// Rewrites the text as the user types, keeping the caret where the user expects it.
void rewriteOnTyping(QWidget *control, std::function<QString(const QString &)> rule)
{
    QLineEdit *edit = lineEditOf(control);
    if (!edit)
        return;
    // textEdited comes only from the user, so the setText below does not set the rule off again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, rule](const QString &typed) {
        const QString fixed = rule(typed);
        if (fixed == typed)
            return;
        int pos = edit->cursorPosition();
        // Blanks removed before the caret move it back.
        int leading = 0;
        while (leading < typed.size() && typed.at(leading).unicode() <= 32)
            ++leading;
        // Typing "  ab" with the caret at 4 and trimming to "ab" counts 2 leading blanks, which
        // puts the caret at 2, the end of the text.
        pos = qBound(0, pos - qMin(pos, leading), int(fixed.size()));
        edit->setText(fixed);
        edit->setCursorPosition(pos);
    });
}

} // namespace

void installUpperTrimmedTyping(QWidget *control)
{
    rewriteOnTyping(control, [](const QString &s) { return text::UpperCase(text::Trim(s)); });
}

void installUpperTyping(QWidget *control)
{
    rewriteOnTyping(control, [](const QString &s) { return text::UpperCase(s); });
}

void installTrimmedTyping(QWidget *control)
{
    rewriteOnTyping(control, [](const QString &s) { return text::Trim(s); });
    // The rule above acts only on typing; leaving the control also trims text the program put
    // there.
    onFocus(control, [control](bool in) {
        if (!in)
            setTextOf(control, text::Trim(textOf(control)));
    });
}

void installProvinceExit(QComboBox *combo)
{
    // The province is made upper case and trimmed only when the focus leaves, not while it is
    // being typed.
    onFocus(combo, [combo](bool in) {
        if (!in)
            combo->setEditText(text::UpperCase(text::Trim(combo->currentText())));
    });
}

} // namespace fields
