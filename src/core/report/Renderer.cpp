#include "core/report/Renderer.h"

#include "core/env/WholeFileWrite.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace report {
namespace {

// The inner gap between a memo's edge and its text: two units of 1/96 inch.
constexpr qreal kGapMm = 2 * MmPerInch / 96;
// The PDF's drawing surface.
constexpr int kPdfDpi = 1200;

class Scale {
public:
    Scale(const QPaintDevice *device, const Document &doc)
        : m_dotsPerMm(device->logicalDpiX() / MmPerInch), m_margin(doc.margin)
    {
    }
    qreal length(qreal mm) const { return mm * m_dotsPerMm; }
    QRectF box(const QRectF &mm) const
    {
        return QRectF((mm.left() + m_margin) * m_dotsPerMm, (mm.top() + m_margin) * m_dotsPerMm,
                      mm.width() * m_dotsPerMm, mm.height() * m_dotsPerMm);
    }

private:
    qreal m_dotsPerMm;
    qreal m_margin;
};

QFont FontOf(const Item &item)
{
    QFont font;
    font.setFamilies(FontFamilies(item.font));
    font.setPointSizeF(item.points);
    font.setBold(item.bold);
    // No ligatures: "ff" drawn as one glyph reaches a PDF's text as U+FB00, and a search for
    // the word as typed finds nothing. Scripts that need shaping to be legible still get it.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// The longest beginning of the text that fits the width: what cannot be seen is not written
// either, so a PDF's text holds what the paper shows.
QString CutToWidth(const QString &text, const QFontMetricsF &metrics, qreal width)
{
    // Short enough even in the face's widest character: no need to measure (list lines).
    if (text.size() * metrics.maxWidth() <= width)
        return text;
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    qsizetype low = 0, high = text.size();
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(text.left(mid)) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    // Never split a surrogate pair.
    if (low > 0 && text.at(low - 1).isHighSurrogate())
        --low;
    return text.left(low);
}

void DrawMemo(QPainter &p, const Scale &s, const Item &item)
{
    const QRectF box = s.box(item.box);
    if (item.fill.isValid())
        p.fillRect(box, item.fill);
    if (item.text.isEmpty())
        return;
    const QFont font = FontOf(item);
    p.setFont(font);
    p.setPen(item.colour);
    const qreal gap = s.length(kGapMm);
    const QRectF inner = box.adjusted(gap, 0, -gap, 0);
    p.save();
    p.setClipRect(box);
    if (item.wordWrap) {
        p.drawText(inner, int(item.alignment) | Qt::TextWordWrap, item.text);
    } else {
        // One line: breaks in the text do not start new lines.
        QString line = item.text;
        line.replace(u'\r', u' ').replace(u'\n', u' ');
        const QFontMetricsF metrics(font, p.device());
        const QString shown = CutToWidth(line, metrics, inner.width());
        Qt::Alignment align = item.alignment;
        // A text cut at the edge is read from its beginning, whatever the alignment.
        if (shown.size() < line.size())
            align = (align & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
        p.drawText(inner, int(align) | Qt::TextSingleLine, shown);
    }
    p.restore();
}

void DrawBlock(QPainter &p, const Scale &s, const Item &item)
{
    const QRectF box = s.box(item.box);
    const QFont font = FontOf(item);
    p.setFont(font);
    p.setPen(item.colour);
    const QFontMetricsF metrics(font, p.device());
    const qreal gap = s.length(kGapMm);
    const qreal width = box.width() - 2 * gap;
    const qreal step = s.length(item.lineStep);
    for (qsizetype i = 0; i < item.lines.size(); ++i) {
        const QRectF cell(box.left() + gap, box.top() + i * step, width, step);
        // Blanks are kept: a list's columns line up only when every blank is drawn.
        p.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   CutToWidth(item.lines.at(i), metrics, width));
    }
}

// The largest rectangle of the picture's proportions centred in the box.
QRectF Fitted(const QRectF &box, QSizeF size)
{
    size.scale(box.size(), Qt::KeepAspectRatio);
    return QRectF(box.left() + (box.width() - size.width()) / 2,
                  box.top() + (box.height() - size.height()) / 2, size.width(), size.height());
}

void DrawPicture(QPainter &p, const Scale &s, const Item &item)
{
    const QRectF box = s.box(item.box);
    if (!item.drawing.isEmpty()) {
        // Drawn as paths, never through a bitmap: the printer's or the PDF's own resolution.
        QSvgRenderer svg(item.drawing);
        if (svg.isValid())
            svg.render(&p, Fitted(box, svg.viewBoxF().size()));
        return;
    }
    if (item.picture.isNull())
        return;
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(Fitted(box, item.picture.size()), item.picture);
    p.restore();
}

} // namespace

void DrawPage(QPainter &p, const Document &doc, int page)
{
    if (page < 0 || page >= doc.pages.size())
        throw RenderError(QStringLiteral("no page %1").arg(page + 1));
    const Scale s(p.device(), doc);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (const Item &item : doc.pages.at(page).items) {
        switch (item.kind) {
        case ItemKind::Memo:
            DrawMemo(p, s, item);
            break;
        case ItemKind::Block:
            DrawBlock(p, s, item);
            break;
        case ItemKind::Picture:
            DrawPicture(p, s, item);
            break;
        case ItemKind::Line: {
            const QRectF box = s.box(item.box);
            p.setPen(QPen(item.stroke, s.length(item.penWidth)));
            p.drawLine(box.topLeft(), box.topRight());
            break;
        }
        case ItemKind::Rectangle: {
            const QRectF box = s.box(item.box);
            if (item.fill.isValid())
                p.fillRect(box, item.fill);
            if (item.frame) {
                p.setPen(QPen(item.stroke, s.length(item.penWidth)));
                p.setBrush(Qt::NoBrush);
                p.drawRect(box);
            }
            break;
        }
        }
    }
    p.restore();
}

void DrawCopies(QPainter &p, const Document &doc, int copies, const std::function<bool()> &newPage)
{
    copies = std::max(copies, 1);
    for (int copy = 0; copy < copies; ++copy) {
        for (int i = 0; i < doc.pages.size(); ++i) {
            if ((copy > 0 || i > 0) && !newPage())
                throw RenderError(QStringLiteral("cannot start a new page"));
            DrawPage(p, doc, i);
        }
    }
}

QImage RenderPage(const Document &doc, int page, int dpi)
{
    const QSizeF mm = doc.paperSize();
    QImage image(int(std::lround(mm.width() / MmPerInch * dpi)),
                 int(std::lround(mm.height() / MmPerInch * dpi)), QImage::Format_RGB32);
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter p(&image);
    DrawPage(p, doc, page);
    return image;
}

namespace {

QByteArray Escaped(const QString &s)
{
    return s.toHtmlEscaped().toUtf8();
}

// Author and subject have no setter of their own: they travel in the XMP packet.
QByteArray XmpMetadata(const Document &doc)
{
    QByteArray x;
    x += "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
         "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
         "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
         "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/' "
         "xmlns:xmp='http://ns.adobe.com/xap/1.0/' xmlns:pdf='http://ns.adobe.com/pdf/1.3/'>\n";
    x += "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>" + Escaped(doc.title) +
         "</rdf:li></rdf:Alt></dc:title>\n";
    if (!doc.author.isEmpty())
        x += "<dc:creator><rdf:Seq><rdf:li>" + Escaped(doc.author) +
             "</rdf:li></rdf:Seq></dc:creator>\n";
    if (!doc.subject.isEmpty())
        x += "<dc:description><rdf:Alt><rdf:li xml:lang='x-default'>" + Escaped(doc.subject) +
             "</rdf:li></rdf:Alt></dc:description>\n";
    x += "<xmp:CreatorTool>" + Escaped(doc.creator) + "</xmp:CreatorTool>\n";
    x += "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end='w'?>";
    return x;
}

} // namespace

void WritePdf(const Document &doc, QIODevice &out, int copies)
{
    QPdfWriter writer(&out);
    writer.setResolution(kPdfDpi);
    writer.setTitle(doc.title);
    writer.setCreator(doc.creator);
    writer.setDocumentXmpMetadata(XmpMetadata(doc));
    // Full page: the renderer places items from the paper's corner and adds the margins.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), doc.orientation, QMarginsF(),
                                     QPageLayout::Millimeter));
    QPainter p;
    if (!p.begin(&writer))
        throw RenderError(QStringLiteral("cannot start the PDF"));
    try {
        DrawCopies(p, doc, copies, [&writer] { return writer.newPage(); });
    } catch (...) {
        p.end();
        throw;
    }
    if (!p.end())
        throw RenderError(QStringLiteral("cannot finish the PDF"));
}

void SavePdf(const Document &doc, const QString &path, int copies)
{
    fs::writeFileAtomically(path, [&doc, copies](QIODevice &out) {
        try {
            WritePdf(doc, out, copies);
        } catch (const RenderError &e) {
            throw FileError(QString::fromStdString(e.what()));
        }
    });
}

} // namespace report
