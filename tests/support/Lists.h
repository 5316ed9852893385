#pragma once

#include "common/ListWindow.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QWidget;

// Driving the list windows as the desk does: typing filters, pressing the buttons, picking
// lines with the mouse or the keyboard.
namespace listdriver {

using Filters = QList<QPair<QString, QString>>; // edit name, text as typed

void click(QWidget *w);
// Types each filter into its edit, then presses and releases "Cerca" with the mouse.
void search(TSearchWindow *w, const Filters &filters = {});
// The list's lines as shown, top to bottom.
QStringList lines(const TListWindow *w);
// Selects the row with a click on it, then double-clicks it.
void pickRow(TListWindow *w, int row);
// Types into the find box and presses "Trova"; returns the selected row afterwards.
int findNext(TListWindow *w, const QString &text);

} // namespace listdriver
