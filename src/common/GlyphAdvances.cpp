#include "common/GlyphAdvances.h"

#include <vector>

namespace fields {

std::shared_ptr<const CharAdvances> advancesOf(const QFont &font)
{
    static std::vector<std::shared_ptr<const CharAdvances>> known;
    for (const auto &a : known)
        if (a->font() == font)
            return a;
    if (known.size() >= 16)
        known.erase(known.begin());
    known.push_back(std::make_shared<const CharAdvances>(font));
    return known.back();
}

bool widerThan(const CharAdvances &advances, const QString &text, int room)
{
    if (text.isEmpty())
        return room < 0;
    const qreal widest = advances.widest();
    const qreal sum = advances.sum(text);
    const qreal count = qreal(text.size());
    if (sum >= 0) {
        if (sum + count * widest / 20 + 1 <= room)
            return false;
        if (sum - count * widest / 4 - 1 > room)
            return true;
    }
    if (const int known = advances.knownWidth(text); known >= 0)
        return known > room;
    if (sum >= 0) {
        // A long value is settled by its beginning: every character after it moves the end
        // of the line on, so a beginning drawn wider than the room, by more than the pull of
        // the pair where it is cut, makes the whole wider. Only that beginning is shaped.
        qreal reached = 0;
        for (qsizetype k = 0; 4 * (k + 1) <= 3 * text.size(); ++k) {
            reached += advances.advance(text.at(k));
            if (reached > room + 2 * widest) {
                const int begun = QFontMetrics(advances.font()).horizontalAdvance(text.left(k + 1));
                if (begun - widest / 4 - 1 > room)
                    return true;
                break;
            }
        }
    }
    return advances.measure(text) > room;
}

} // namespace fields
