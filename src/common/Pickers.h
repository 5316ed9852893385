#pragma once

#include "common/Dialogs.h"
#include "common/ListWindow.h"

#include <QLabel>
#include <QList>
#include <QString>

#include <functional>

class QWidget;
class TCardWindow;

// What a pick writes into the window that asked. The asking window hands the picker its target
// when it opens it: its own controls, named by the compiler, never by a name looked up later.
// The picker keeps the caller keyword of its lblMemory: only a keyword it knows writes.
namespace pickers {

using Target = TListWindow::Target;

// One write: control := the trimmed field, or, with `second`, the two trimmed fields joined by
// one blank (kept when the second is empty).
struct Write {
    QWidget *control;
    const char *field;
    const char *second = nullptr;
};

// The writes, in their order, into the asking window's controls.
Target writeInto(QList<Write> writes);
// A whole card: the card's own record load and its record number, as browsing does; `after`
// runs once it is loaded.
Target loadInto(TCardWindow *card, std::function<void()> after = {});

// Creates the dialog with owner, writes the keyword into its lblMemory, hands it the target,
// runs it modally and frees it. Nothing is read back: a pick writes through the target.
template <class Dialog>
void openWithKeyword(QWidget *owner, const QString &keyword, Target target)
{
    openModal<Dialog>(owner, [&](Dialog &d) {
        if (QLabel *memory = d.lblMemory())
            memory->setText(keyword);
        d.setTarget(std::move(target));
    });
}

} // namespace pickers
