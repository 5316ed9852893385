// Writes Guida.pdf, the printable guide that the help window offers, from the same help texts
// the program shows on screen, so the two can never drift apart.
//
// Usage: mkguida <output path>

#include "core/env/WholeFileWrite.h"
#include "core/help/HelpTexts.h"

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>

namespace {

const QColor kSteelBlue(0x40, 0x8A, 0xB3);
const QColor kDarkBlue(0x1F, 0x4E, 0x79);
const QColor kOrange(0xF3, 0x9C, 0x12);
const QColor kBodyText(0x22, 0x22, 0x22);

constexpr int kResolution = 300;       // dots per inch of the PDF's drawing surface
constexpr qreal kMarginMm = 20.0;      // page margin on every side
constexpr qreal kFooterMm = 10.0;      // band at the foot of the text area for the page number
constexpr qreal kParagraphGapPt = 7.0; // space after each paragraph

const QString kGuideTitle = QStringLiteral("Guida all'utilizzo del software");
const QString kProductName = QStringLiteral("Velarion");
const QString kProductLine =
    QStringLiteral("Gestionale per il noleggio di moto e scooter senza conducente");

QFont GuideFont(qreal pointSize, bool bold = false)
{
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

qreal MmToDots(qreal mm)
{
    return mm * kResolution / 25.4;
}

// The text layout scales the lengths of block formats from 96 dpi to the device it lays out
// for, so spacing given in points is handed over in those units.
qreal PtToLayoutUnits(qreal pt)
{
    return pt * 96.0 / 72.0;
}

// The cover: a blue band with the product name across the upper third of the page and the
// guide's title beneath it.
void DrawCover(QPainter &painter, const QRectF &area)
{
    const QRectF band(area.left(), area.top() + area.height() * 0.22, area.width(), MmToDots(62));
    painter.fillRect(band, kSteelBlue);
    painter.fillRect(QRectF(band.left(), band.bottom(), band.width(), MmToDots(2.5)), kOrange);

    painter.setPen(Qt::white);
    painter.setFont(GuideFont(44, true));
    painter.drawText(band.adjusted(0, 0, 0, -band.height() * 0.30), Qt::AlignCenter, kProductName);
    painter.setFont(GuideFont(13));
    painter.drawText(band.adjusted(MmToDots(8), band.height() * 0.62, -MmToDots(8), 0),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, kProductLine);

    const QRectF titleArea(area.left(), band.bottom() + MmToDots(22), area.width(), MmToDots(30));
    painter.setPen(kDarkBlue);
    painter.setFont(GuideFont(24, true));
    painter.drawText(titleArea, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, kGuideTitle);
}

void DrawFooter(QPainter &painter, const QRectF &area, int pageNumber)
{
    const qreal lineY = area.bottom() - MmToDots(kFooterMm) + MmToDots(3);
    painter.setPen(QPen(kSteelBlue, MmToDots(0.3)));
    painter.drawLine(QPointF(area.left(), lineY), QPointF(area.right(), lineY));

    const QRectF text(area.left(), lineY + MmToDots(1.5), area.width(),
                      area.bottom() - lineY - MmToDots(1.5));
    painter.setPen(kDarkBlue);
    painter.setFont(GuideFont(8.5));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                     kProductName + QStringLiteral(" \u2013 ") + kGuideTitle);
    painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("Pagina %1").arg(pageNumber));
}

// The help topic as one flowing document: its title, then the paragraphs justified, each
// followed by a gap. The text layout breaks the lines and the pages.
void BuildTopic(QTextDocument &doc, const QString &title, const QStringList &paragraphs)
{
    doc.setDocumentMargin(0);
    QTextCursor cursor(&doc);

    QTextBlockFormat titleBlock;
    titleBlock.setBottomMargin(PtToLayoutUnits(10));
    QTextCharFormat titleChars;
    titleChars.setFont(GuideFont(18, true));
    titleChars.setForeground(kDarkBlue);
    cursor.setBlockFormat(titleBlock);
    cursor.setBlockCharFormat(titleChars);
    cursor.insertText(title, titleChars);

    QTextBlockFormat body;
    body.setAlignment(Qt::AlignJustify);
    body.setBottomMargin(PtToLayoutUnits(kParagraphGapPt));
    body.setLineHeight(118, QTextBlockFormat::ProportionalHeight);
    QTextCharFormat bodyChars;
    bodyChars.setFont(GuideFont(10.5));
    bodyChars.setForeground(kBodyText);
    for (const QString &paragraph : paragraphs) {
        cursor.insertBlock(body, bodyChars);
        cursor.insertText(paragraph, bodyChars);
    }
}

bool WriteGuide(QIODevice &out)
{
    QPdfWriter writer(&out);
    writer.setResolution(kResolution);
    writer.setTitle(kGuideTitle + QStringLiteral(" - ") + kProductName);
    writer.setCreator(kProductName);
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                             QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                             QPageLayout::Millimeter);
    if (!writer.setPageLayout(layout))
        return false;

    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // The painter's origin is the top left corner inside the margins.
    const QRect paint = writer.pageLayout().paintRectPixels(kResolution);
    const QRectF area(0, 0, paint.width(), paint.height());

    int pageNumber = 1;
    DrawCover(painter, area);

    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&writer);
    BuildTopic(doc, help::LauncherTitle(), help::LauncherParagraphs());
    const qreal textHeight = area.height() - MmToDots(kFooterMm);
    doc.setPageSize(QSizeF(area.width(), textHeight));

    for (int page = 0; page < doc.pageCount(); ++page) {
        if (!writer.newPage()) {
            painter.end();
            return false;
        }
        ++pageNumber;

        painter.save();
        const QRectF window(0, page * textHeight, area.width(), textHeight);
        painter.translate(0, -window.top());
        painter.setClipRect(window);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = window;
        context.palette.setColor(QPalette::Text, kBodyText);
        doc.documentLayout()->draw(&painter, context);
        painter.restore();

        DrawFooter(painter, area, pageNumber);
    }
    return painter.end();
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: mkguida <output path>\n");
        return 2;
    }

    // The guide appears only when complete: it goes through the program's own whole-file write.
    try {
        fs::writeFileAtomically(args.at(1), [](QIODevice &out) {
            if (!WriteGuide(out))
                throw FileError(QStringLiteral("could not lay out the guide"));
        });
    } catch (const FileError &e) {
        std::fprintf(stderr, "mkguida: cannot write %s: %s\n", qPrintable(args.at(1)), e.what());
        return 1;
    }
    return 0;
}
