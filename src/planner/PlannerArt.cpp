/*
 * Draws every planner picture with QPainter at run time. Day keeps one lazily drawn pixmap per day
 * number and state in function-local arrays and returns a reference, so each DayPicture button
 * holds a reference rather than its own copy. The other drawing functions paint a new pixmap on
 * every call. DayPicture paints its referenced pixmap at the origin and nothing else.
 */
#include "planner/PlannerArt.h"

#include "core/planner/PlannerYear.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <optional>

namespace plannerart {
namespace {

const QColor kSteelBlue(0x46, 0x82, 0xB4);

// The transparent fill leaves every area that is not painted clear.
QPixmap blank(int w, int h)
{
    QPixmap p(w, h);
    p.fill(Qt::transparent);
    return p;
}

// Text with a shadow one unit down and right.
void shadowedText(QPainter &p, const QRect &r, const QString &text, const QColor &colour,
                  const QColor &shadow)
{
    p.setPen(shadow);
    p.drawText(r.translated(1, 1), Qt::AlignCenter, text);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

QPixmap drawDay(int day, bool booked)
{
    // The outer fill followed by a fill inset by 1 pixel leaves a 1-pixel border in the outer
    // colour.
    QPixmap pm = blank(24, 33);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(pm.rect(), booked ? QColor(0xFE, 0x7A, 0x80) : Qt::white);
    p.fillRect(pm.rect().adjusted(1, 1, -1, -1),
               booked ? QColor(0xFE, 0x05, 0x10) : QColor(0xD9, 0xD2, 0xF0));
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    if (booked)
        shadowedText(p, pm.rect(), QString::number(day), Qt::white, QColor(0x40, 0x00, 0x00));
    else
        shadowedText(p, pm.rect(), QString::number(day), QColor(0x00, 0x00, 0x8B),
                     QColor(0xA0, 0xA0, 0xC0));
    return pm;
}

} // namespace

const QPixmap &Day(int day, bool booked)
{
    // With 32 slots, days 1 to 31 index directly and slot 0 stays unused. day must lie in 0..31,
    // because the index is not checked. A slot, once drawn, is never reset and the arrays never
    // move, so the returned references stay valid.
    static std::array<std::optional<QPixmap>, 32> free, taken;
    auto &slot = booked ? taken[std::size_t(day)] : free[std::size_t(day)];
    if (!slot)
        slot = drawDay(day, booked);
    return *slot;
}

QPixmap MonthTitle(int month)
{
    QPixmap pm = blank(136, 33);
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(pm.rect(), QColor(0xFF, 0x7F, 0x27));
    // The inset of 2 pixels leaves a 2-pixel orange border around the steel-blue title.
    p.fillRect(pm.rect().adjusted(2, 2, -2, -2), kSteelBlue);
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    shadowedText(p, pm.rect(), planner::MonthName(month).toUpper() + QStringLiteral(" :"),
                 Qt::white, QColor(0x20, 0x30, 0x50));
    return pm;
}

QPixmap Pill(const QString &word)
{
    QPixmap pm = blank(135, 43);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, pm.height());
    g.setColorAt(0, QColor(0xFF, 0xE0, 0x30));
    g.setColorAt(1, QColor(0xE0, 0x20, 0x10));
    p.setBrush(g);
    p.setPen(QPen(QColor(0xB0, 0x20, 0x10), 1));
    // The 0.5 inset puts the 1-pixel pen on pixel centres. A radius of 21, about half of the
    // height of 43, rounds both ends fully.
    p.drawRoundedRect(QRectF(pm.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 21, 21);
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    shadowedText(p, pm.rect(), word, Qt::white, QColor(0x60, 0x10, 0x00));
    return pm;
}

QPixmap Title()
{
    return Banner(QStringLiteral("PLANNER"), QSize(199, 38));
}

QPixmap Banner(const QString &words, const QSize &size)
{
    QPixmap pm(size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("Arial"));
    // The font and baseline scale with the height: for Title's 38 the font is 32 pixels and the
    // baseline sits at y 31.
    f.setPixelSize(size.height() * 32 / 38);
    f.setBold(true);
    const QFontMetrics fm(f);
    QPainterPath path;
    // x centres the text by its advance: (width - advance) / 2.
    path.addText((size.width() - fm.horizontalAdvance(words)) / 2.0, size.height() * 31.0 / 38.0, f,
                 words);
    p.setPen(QPen(QColor(0x80, 0x00, 0x00), 1.5));
    p.setBrush(QColor(0xE0, 0x10, 0x10));
    p.drawPath(path);
    return pm;
}

QPixmap YearBox()
{
    QPixmap pm = blank(190, 56);
    // The transparent fill from blank is replaced at once by the steel-blue background.
    pm.fill(kSteelBlue);
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(22);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    // The words fill a 100-pixel box starting at x 10, left-aligned and centred vertically.
    p.drawText(QRect(10, 0, 100, 56), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ANNO :"));
    return pm;
}

QPixmap Hand()
{
    QPixmap pm = blank(32, 32);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x80, 0x50, 0x20), 1.5));
    p.setBrush(QColor(0xFF, 0xD8, 0xA8));
    QPainterPath hand;
    // One closed outline with a rounded fingertip toward the right and a palm below it.
    hand.moveTo(2, 12);
    hand.lineTo(20, 12);
    hand.quadTo(30, 12, 30, 16);
    hand.quadTo(30, 20, 20, 20);
    hand.lineTo(16, 20);
    hand.lineTo(16, 28);
    hand.lineTo(6, 28);
    hand.quadTo(2, 28, 2, 24);
    hand.closeSubpath();
    p.drawPath(hand);
    return pm;
}

} // namespace plannerart

DayPicture::DayPicture(const QPixmap &picture, QWidget *parent)
    : QAbstractButton(parent), m_picture(picture)
{
    // The pointing cursor marks the picture as clickable, and NoFocus keeps clicks from taking
    // keyboard focus.
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

// Only the pixmap is painted, so pressed and hovered states look the same as the resting state.
void DayPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture);
}
