#pragma once

#include <QWidget>

#include <functional>

// The small dialogs: their frame, and the modal run of a window opened for one use.
namespace forms {

// Window without title-bar buttons and with a fixed size, as the small dialogs are.
void setFixedDialogFrame(QWidget *w);

} // namespace forms

// A secondary window opened for one use: created with its opener as owner, run modally, freed.
template <class T>
void openModal(QWidget *owner, const std::function<void(T &)> &setup = {})
{
    auto *dlg = new T(owner);
    dlg->setAttribute(Qt::WA_DeleteOnClose, false);
    if constexpr (requires { dlg->ensureBuilt(); })
        dlg->ensureBuilt();
    if (setup)
        setup(*dlg);
    dlg->exec();
    delete dlg;
}
