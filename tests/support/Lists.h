#pragma once

#include "common/SearchWindow.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QWidget;
namespace records {
class RecordLayout;
}
namespace report {
struct Document;
}

// Driving the list windows as the desk does: typing filters, pressing the buttons, picking
// lines with the mouse or the keyboard.
namespace listdriver {

// The plain box of an archive the list cannot read.
inline const QString kAccessError = QStringLiteral(
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi di "
    "possedere i privilegi di scrittura nella cartella di installazione del programma.");

using Filters = QList<QPair<QString, QString>>; // edit name, text as typed
using Values = QList<QPair<QString, QString>>;  // record field, value
using Fields = Values;

// Appends one record per entry to the archive at path (created when missing).
void appendRecords(const QString &path, const records::RecordLayout &layout,
                   const QList<Values> &records);

void click(QWidget *w);
// Types each filter into its edit, then presses and releases "Cerca" with the mouse.
void search(TSearchWindow *w, const Filters &filters = {});
// The list's lines as shown, top to bottom.
QStringList lines(const TListWindow *w);
int rowCount(const TListWindow *w);
// The selected row, -1 for none; the view's current row, -1 for none.
int selectedRow(const TListWindow *w);
int currentRow(const TListWindow *w);
// Makes the row current and selected, as the keyboard does.
void selectRow(TListWindow *w, int row);
// Where the row is drawn, in the list's viewport.
QRect rowRect(const TListWindow *w, int row);
// The width the list gives its first line (every line's, the sizes being uniform).
int itemWidth(const TListWindow *w);
// Selects the row with a click on it, then double-clicks it.
void pickRow(TListWindow *w, int row);
// Types into the find box and presses "Trova"; returns the selected row afterwards.
int findNext(TListWindow *w, const QString &text);

// What a screen reader says for the control.
QString spokenName(QWidget *w);

// What a printed list report says: its title and its lines over every page, in order.
QString printedTitle(const report::Document &doc);
QStringList printedLines(const report::Document &doc);

} // namespace listdriver
