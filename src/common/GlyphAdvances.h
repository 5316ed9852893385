#pragma once

#include "core/codec/Cp1252.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QString>

#include <memory>

// A quick judgement of whether a text is wider than the room it is given, without shaping it.
namespace fields {

// The advances of the printable characters an archive can hold (Windows-1252) in one font,
// for a quick judgement of a text's width without shaping it.
class CharAdvances {
public:
    explicit CharAdvances(const QFont &font) : m_font(font)
    {
        const QFontMetricsF metrics(font);
        for (int b = 0; b < 256; ++b) {
            const QChar c = cp1252::decodeChar(uchar(b));
            m_advance[b] = isPlain(c.unicode()) ? metrics.horizontalAdvance(c) : -1;
            // The yardstick of kerning below is the widest Latin-1 character.
            if (c.unicode() == b)
                m_widest = qMax(m_widest, m_advance[b]);
        }
        // Spacing the font adds between letters or words is not in the advances of single
        // characters, nor are letters it changes: such a font is always measured.
        m_usable = font.letterSpacing() == 0 && font.wordSpacing() == 0 &&
                   font.capitalization() == QFont::MixedCase;
    }
    const QFont &font() const { return m_font; }
    qreal widest() const { return m_widest; }
    // The advance of one character, or a negative value when it is outside the table.
    qreal advance(QChar c) const
    {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
            return m_advance[u];
        bool known = false;
        const char b = cp1252::encodeChar(c, &known);
        return known ? m_advance[uchar(b)] : -1;
    }
    // The width of a whole text as shaped, or a negative value when it was never measured. The
    // values that come back on card after card (an owner, a workshop, a tyre size) are shaped
    // once: their widths are kept, a bounded number of them.
    int knownWidth(const QString &text) const { return m_widths.value(text, -1); }
    int measure(const QString &text) const
    {
        if (m_widths.size() >= 1024)
            m_widths.clear();
        const int w = QFontMetrics(m_font).horizontalAdvance(text);
        m_widths.insert(text, w);
        return w;
    }
    // The sum of the characters' advances, or a negative value when a character is outside the
    // table (the text is then measured).
    qreal sum(const QString &text) const
    {
        if (!m_usable)
            return -1;
        qreal total = 0;
        for (const QChar c : text) {
            const qreal a = advance(c);
            if (a < 0)
                return -1;
            total += a;
        }
        return total;
    }

private:
    // Printable, and drawn as itself: the soft hyphen is left out, as it shows only at a break.
    static bool isPlain(char16_t c) { return c >= 0x20 && (c < 0x7F || c >= 0xA0) && c != 0xAD; }

    QFont m_font;
    qreal m_advance[256];
    qreal m_widest = 0;
    bool m_usable = false;
    mutable QHash<QString, int> m_widths;
};

// The advances of one font, shared by every edit drawn in it. A window uses a handful of
// fonts; the edits of one form share them.
std::shared_ptr<const CharAdvances> advancesOf(const QFont &font);

// Whether the text, drawn in the advances' font, is wider than room pixels. Shaping a text
// takes longer than putting it into its edit, and a card changes dozens of edits at each step,
// so most values are settled by the sum of their characters' advances. Kerning moves a pair of
// characters apart by well under a twentieth of the font's widest character, and together by
// well under a quarter of it (the worst pairs of the sans and serif faces the desk has, at
// every size), always less than the second character's own advance; the whole width is
// rounded to a pixel. Only a value near the edge is shaped whole.
bool widerThan(const CharAdvances &advances, const QString &text, int room);

} // namespace fields
