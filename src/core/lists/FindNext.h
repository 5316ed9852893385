#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace lists {

// One press of "Trova" over the lines of a list.
struct FindStep {
    bool emptyList = false; // nothing to search: the window says so, and nothing changes
    bool found = false;
    int row = -1;       // the row to select: the match, or else the selection as it was
    QString lastSearch; // the window's memory after the press
};

// A new text is sought from the first line; the same text again from the line after the
// selected one, going round to the top, the selected line last. Only the letters A to Z are
// folded, the text is not trimmed, and an empty text finds nothing. No selection (row < 0)
// counts as the first line. lastSearch is the lowered text of the previous press ("" at first).
FindStep findNext(const QStringList &lines, int selected, const QString &text,
                  const QString &lastSearch);
// The same over `count` lines of which contains(i, t) says whether line i, A to Z lowered,
// contains the lowered text t.
FindStep findNext(int count, const std::function<bool(int, const QString &)> &contains,
                  int selected, const QString &text, const QString &lastSearch);

} // namespace lists
