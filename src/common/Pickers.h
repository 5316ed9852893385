#pragma once

#include "common/ListWindow.h"

#include <QLabel>
#include <QString>

#include <span>

class QWidget;

// What the pickers write into the windows that asked them. The asking windows are the global
// instances of the window set, reached by their place in it, so a window that is not part of
// the program yet receives nothing.
namespace pickers {

// Places in the window set of the windows that ask a picker.
enum Place : int {
    Customers = 7,
    Tariffs = 16,
    Bookings = 20,
    Fleet = 26,
    ContractMoto = 49,
    ContractScooter = 57,
};

// One write: the control named `control` := the trimmed field, or, with `second`, the two
// trimmed fields joined by one blank (kept when the second is empty).
struct Write {
    const char *control;
    const char *field;
    const char *second = nullptr;
};

// The writes in their order into the controls of the window at place, found by name.
void writeControls(int place, std::span<const Write> writes, const records::Record &record);
// A whole card: the card's own record load and its record number, as browsing does.
void loadCard(int place, const records::Record &record, qint64 number);

// The writer of a keyword that writes these controls of the window at place.
TListWindow::Writer controlsWriter(const QString &keyword, int place,
                                   std::span<const Write> writes);
// The writer of a keyword that loads the whole card at place; `after` runs once it is loaded.
TListWindow::Writer cardWriter(const QString &keyword, int place,
                               const std::function<void()> &after = {});
// The writers of both contract windows ("contratti_did_moto", "contratti_did_scooter"), which
// take the same writes.
QList<TListWindow::Writer> contractWriters(std::span<const Write> writes);

// Creates the dialog with owner, writes the keyword into its lblMemory, runs it modally and
// frees it. Nothing is read back: a pick writes into the asking window itself.
template <class Dialog>
void openWithKeyword(QWidget *owner, const QString &keyword)
{
    openModal<Dialog>(owner, [&](Dialog &d) {
        if (QLabel *memory = d.lblMemory())
            memory->setText(keyword);
    });
}

} // namespace pickers
