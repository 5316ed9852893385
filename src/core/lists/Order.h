#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace lists {

// One line of a list and the record it was built from. The number stays outside the text, so a
// pick reads the very record the clerk chose even when another record gives an equal line.
struct ListEntry {
    QString line;
    qint64 record = 0; // 1-based; 0 for a line that stands for no record
};
using ListEntries = QList<ListEntry>;

// The order of the list windows: character by character, the letters a to z taken as A to Z
// (so "_" comes after every letter and "È" after "_"), every other character by its UTF-16
// code; a text that begins a longer one comes first. Negative, zero or positive.
int compareLines(const QString &a, const QString &b);

// The text with a to z turned into A to Z: plain comparisons of such keys follow that order, so
// a large sort folds each text once instead of at every comparison.
QString foldedKey(const QString &s);
// One code unit folded the same way.
char16_t foldedUnit(char16_t c);

// Sort by that order; equal lines keep the order they had (file order).
void sortLines(QStringList &lines);
void sortLines(ListEntries &entries);

} // namespace lists
