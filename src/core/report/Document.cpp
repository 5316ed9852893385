/*
 * Builds and queries the page model. Name lookups run over pages and items, and the paper and
 * printable sizes follow from the orientation and margin. The item builders set only what differs
 * from Item's defaults. FlowLines spreads a block's lines over as many pages as they need,
 * appending those pages to the document.
 */
#include "core/report/Document.h"

#include <QPageSize>

#include <algorithm>
#include <cmath>

namespace report {

QStringList FontFamilies(const QString &designed)
{
    // fontconfig would pick some face for a missing family on its own, but not necessarily
    // one with the same widths: a value cut at a box's edge must cut where the layout expects.
    if (designed == QLatin1String("Arial"))
        return {designed, QStringLiteral("Liberation Sans")};
    if (designed == QLatin1String("Courier New"))
        return {designed, QStringLiteral("Liberation Mono")};
    if (designed == QLatin1String("Verdana"))
        return {designed, QStringLiteral("DejaVu Sans")};
    return {designed};
}

const Item *Page::find(const QString &name) const
{
    for (const Item &item : items)
        if (item.name == name)
            return &item;
    return nullptr;
}

Item *Page::find(const QString &name)
{
    return const_cast<Item *>(std::as_const(*this).find(name));
}

QSizeF Document::paperSize() const
{
    const QSizeF a4 = QPageSize::size(QPageSize::A4, QPageSize::Millimeter);
    // A4 is 210 × 297 mm and landscape swaps it to 297 × 210, so the default 10 mm margin leaves
    // 277 × 190 mm printable.
    return orientation == QPageLayout::Landscape ? a4.transposed() : a4;
}

QSizeF Document::printableSize() const
{
    return paperSize() - QSizeF(2 * margin, 2 * margin);
}

const Item *Document::find(const QString &name) const
{
    // Pages are searched in order, so a name used on several pages, as FlowLines' blocks are,
    // finds the item on the earliest of them.
    for (const Page &page : pages)
        if (const Item *item = page.find(name))
            return item;
    return nullptr;
}

Item *Document::find(const QString &name)
{
    return const_cast<Item *>(std::as_const(*this).find(name));
}

bool Document::setText(const QString &name, const QString &text)
{
    bool found = false;
    for (Page &page : pages)
        for (Item &item : page.items)
            if (item.name == name && item.kind == ItemKind::Memo) {
                item.text = text;
                found = true;
            }
    return found;
}

namespace {
Item itemOf(ItemKind kind, const QString &name, const QRectF &box)
{
    Item item;
    item.kind = kind;
    item.name = name;
    item.box = box;
    return item;
}
} // namespace

Item Memo(const QString &name, const QRectF &box, const QString &text, qreal points,
          const QColor &colour, const QColor &fill)
{
    Item item = itemOf(ItemKind::Memo, name, box);
    item.text = text;
    item.points = points;
    item.colour = colour;
    item.fill = fill;
    return item;
}

Item Line(const QString &name, qreal left, qreal top, qreal length)
{
    return itemOf(ItemKind::Line, name, QRectF(left, top, length, 0));
}

Item Box(const QString &name, const QRectF &box, const QColor &fill)
{
    Item item = itemOf(ItemKind::Rectangle, name, box);
    item.fill = fill;
    return item;
}

Item Picture(const QString &name, const QRectF &box, const QImage &picture, int maxDpi)
{
    Item item = itemOf(ItemKind::Picture, name, box);
    // The largest pixel size the box holds at maxDpi: a 17 × 13 mm box at 300 dpi gives
    // ceil(200.8) × ceil(153.5) = 201 × 154.
    const QSize most(int(std::ceil(box.width() / MmPerInch * maxDpi)),
                     int(std::ceil(box.height() / MmPerInch * maxDpi)));
    // Only shrinks: a picture already within that size, or a null one, is stored as it is.
    if (!picture.isNull() && (picture.width() > most.width() || picture.height() > most.height()))
        item.picture = picture.scaled(most, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    else
        item.picture = picture;
    return item;
}

Item Drawing(const QString &name, const QRectF &box, const QByteArray &svg)
{
    // A drawing is a Picture item with `drawing` set; DrawPicture renders that SVG and then
    // returns without using `picture`.
    Item item = itemOf(ItemKind::Picture, name, box);
    item.drawing = svg;
    return item;
}

qreal FlowLines(Document &doc, int page, const Item &block, const QStringList &lines, qreal top,
                qreal nextTop)
{
    const qreal bottom = doc.printableSize().height();
    const qreal step = block.lineStep;
    // A hair of tolerance, so a line that ends exactly on the edge still counts as fitting.
    constexpr qreal kSlack = 1e-6;
    qsizetype next = 0;
    qreal y = top;
    for (;;) {
        // Whole lines that fit between y and the bottom, never negative: with 190 mm printable, y
        // at 12 and a step of 5, (178 + slack) / 5 truncates to 35.
        const qsizetype room = std::max<qsizetype>(0, qsizetype((bottom - y + kSlack) / step));
        const qsizetype count = std::min(room, lines.size() - next);
        Item part = block;
        part.box = QRectF(block.box.left(), y, block.box.width(), count * step);
        part.lines = lines.mid(next, count);
        // A block is appended even when it takes no lines, so an empty `lines` still leaves one
        // empty block and returns `top`.
        doc.pages[page].items.append(part);
        next += count;
        if (next >= lines.size())
            return y + count * step;
        // A page too short for one line would never end the flow.
        if (count == 0 && y == nextTop)
            throw RenderError(QStringLiteral("page too short for one line"));
        // Later pages start at nextTop: 100 lines in the example give 35, then 38 from y 0, then
        // 27, and the call returns 0 + 27 × 5 = 135.
        doc.pages.append(Page());
        page = int(doc.pages.size()) - 1;
        y = nextTop;
    }
}

} // namespace report
