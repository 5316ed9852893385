/*
 * Enables the button only while every edit's trimmed text is non-empty. This is checked at once
 * and again on each textChanged; with no edits the button stays enabled.
 */
#include "common/EnableOnText.h"

#include "core/text/Text.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <vector>

namespace forms {

void enableOnText(QAbstractButton *button, std::initializer_list<QLineEdit *> edits)
{
    // The edits are copied, because the initializer list's array ends with the call while the
    // lambda outlives it.
    std::vector<QLineEdit *> list(edits);
    auto update = [button, list] {
        bool all = true;
        for (QLineEdit *e : list)
            all = all && !text::Trim(e->text()).isEmpty();
        button->setEnabled(all);
    };
    for (QLineEdit *e : list)
        QObject::connect(e, &QLineEdit::textChanged, button, update);
    update();
}

} // namespace forms
