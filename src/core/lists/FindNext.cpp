/*
 * Carries out one press of find-next: the search goes on after the selected row only when the
 * lowered text equals the remembered one, and it wraps round the list.
 */
#include "core/lists/FindNext.h"

#include "core/text/Text.h"

namespace lists {

FindStep findNext(const QStringList &lines, int selected, const QString &text,
                  const QString &lastSearch)
{
    // Each test lowers the whole line again.
    return findNext(
        int(lines.size()),
        [&](int i, const QString &t) { return text::LowerCase(lines[i]).contains(t); }, selected,
        text, lastSearch);
}

FindStep findNext(int count, const std::function<bool(int, const QString &)> &contains,
                  int selected, const QString &text, const QString &lastSearch)
{
    FindStep step;
    if (count <= 0) {
        step.emptyList = true;
        step.lastSearch = lastSearch;
        return step;
    }
    if (selected < 0 || selected >= count)
        selected = 0;
    const QString t = text::LowerCase(text);
    step.lastSearch = t;
    step.row = selected;
    if (t.isEmpty())
        return step;
    auto matches = [&](int i) { return contains(i, t); };

    int start;
    if (t == lastSearch) {
        start = selected;
    } else {
        start = 0;
        if (matches(0)) {
            step.found = true;
            step.row = 0;
            return step;
        }
    }
    // With count 5 and start 3 the loop tests rows 4, 0, 1, 2 and finally 3, so the selected row
    // is found only when no other row matches.
    for (int i = (start + 1) % count;; i = (i + 1) % count) {
        if (matches(i)) {
            step.found = true;
            step.row = i;
            return step;
        }
        if (i == start)
            break;
    }
    return step;
}

} // namespace lists
