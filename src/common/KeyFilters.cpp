/*
 * Key handlers for the fields, each registered through onKey and answering Pass to let a key
 * through or Swallow to stop it. The Enter handlers move the focus along a chain or to a button,
 * or drop Enter. The character filters drop forbidden characters, or let only digits through, plus
 * a comma for amounts.
 */
#include "common/KeyFilters.h"

#include "common/FieldHooks.h"

#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace fields {

namespace {

bool isForbidden(char16_t c, bool allowAmpersand)
{
    // Control characters and anything beyond the Latin-1 range are never forbidden here.
    if (c < 0x20 || c > 0xFF)
        return false;
    if (c == u'&')
        return !allowAmpersand;
    switch (c) {
    case u'/':
    case u'<':
    case u'>':
    case 0x80:
    case 0xA3:
    case 0xB0:
        return true;
    default:
        break;
    }
    // The accented Latin letters of the two Latin-1 blocks, less those that pass.
    static const char16_t pass[] = {0xC3, 0xC5, 0xC6, 0xD0, 0xD5, 0xD7, 0xD8, 0xDD, 0xDE, 0xDF,
                                    0xE3, 0xE5, 0xE6, 0xF0, 0xF5, 0xF7, 0xF8, 0xFD, 0xFE, 0xFF};
    // From 0xC0 upward, a character is forbidden unless it appears in the pass table.
    if (c >= 0xC0) {
        for (char16_t p : pass)
            if (p == c)
                return false;
        return true;
    }
    return false;
}

} // namespace

void installEnterChain(const QList<QWidget *> &chain)
{
    for (qsizetype i = 0; i < chain.size(); ++i) {
        // The modulo sends the last control back to the first: with three controls, index 2 goes
        // to 0. A one-control chain points at itself, and an empty chain installs nothing. The
        // QPointer turns null if the target is destroyed, and Enter then passes.
        QPointer<QWidget> next(chain[(i + 1) % chain.size()]);
        onKey(chain[i], [next](QObject *, QKeyEvent *k) {
            if (!isEnter(k) || !next)
                return KeyVerdict::Pass;
            next->setFocus(Qt::TabFocusReason);
            return KeyVerdict::Swallow;
        });
    }
}

void installEnterToButton(QWidget *edit, QWidget *button)
{
    QPointer<QWidget> target(button);
    onKey(edit, [target](QObject *, QKeyEvent *k) {
        if (!isEnter(k) || !target)
            return KeyVerdict::Pass;
        target->setFocus(Qt::TabFocusReason);
        return KeyVerdict::Swallow;
    });
}

void installEnterIgnored(QWidget *edit)
{
    // The filter installed last sees the key first.
    onKey(edit, [](QObject *, QKeyEvent *k) {
        return isEnter(k) ? KeyVerdict::Swallow : KeyVerdict::Pass;
    });
}

void installForbiddenCharFilter(QWidget *control, bool allowAmpersand)
{
    onKey(control, [allowAmpersand](QObject *, QKeyEvent *k) {
        const QString t = k->text();
        // Only key texts of exactly one character are checked, so a key with empty or longer text
        // always passes.
        if (t.size() == 1 && isForbidden(t.at(0).unicode(), allowAmpersand))
            return KeyVerdict::Swallow;
        return KeyVerdict::Pass;
    });
}

namespace {
// Lets through the keys that move or edit, and of the characters only digits (and the one
// extra character, when given): the rest never reaches the edit.
void installDigitsFilter(QWidget *control, QChar extra)
{
    onKey(control, [extra](QObject *, QKeyEvent *k) {
        // These keys are let through before the text test; otherwise arrows and similar keys,
        // whose text is not one digit, would be swallowed.
        if (isEnter(k) || isFocusMove(k) || isEditingKey(k) || isBareModifier(k))
            return KeyVerdict::Pass;
        const QString t = k->text();
        if (t.size() == 1 && ((t.at(0).unicode() >= '0' && t.at(0).unicode() <= '9') ||
                              (!extra.isNull() && t.at(0) == extra)))
            return KeyVerdict::Pass;
        return KeyVerdict::Swallow;
    });
}
} // namespace

void installDigitsOnlyFilter(QWidget *control)
{
    // A null QChar means no extra character is accepted.
    installDigitsFilter(control, QChar());
}

void installAmountKeyFilter(QWidget *control)
{
    installDigitsFilter(control, u',');
}

} // namespace fields
