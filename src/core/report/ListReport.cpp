#include "core/report/ListReport.h"

#include "core/text/Text.h"

namespace report {
namespace {

// The layout is drawn in report units of 1/96 inch.
constexpr qreal Units(qreal u)
{
    return u * MmPerInch / 96;
}

const QColor kSlateGrey(0x70, 0x80, 0x90);

constexpr qreal kTitleBand = Units(30.23624);
constexpr qreal kFooterBand = Units(30.23624);
constexpr qreal kLineStep = Units(12.822);
// The data band is this much taller than its lines.
constexpr qreal kDataExtra = Units(10);

} // namespace

Document ListReport(const QString &title, const QStringList &lines, const QDate &today)
{
    Document doc;
    doc.name = QStringLiteral("Riepilogo dati");
    doc.title = doc.name;
    doc.orientation = QPageLayout::Landscape;
    doc.margin = 10;
    doc.pages.append(Page());

    Item heading = Memo(QStringLiteral("txtTitolo"),
                        QRectF(Units(7.55906), Units(3.77953), Units(1031.81169), Units(18.89765)),
                        title, 9, Qt::white, kSlateGrey);
    heading.font = QStringLiteral("Verdana");
    heading.bold = true;
    heading.alignment = Qt::AlignCenter;
    doc.pages[0].items.append(heading);

    Item block;
    block.kind = ItemKind::Block;
    block.name = QStringLiteral("txtRiepilogo");
    block.box = QRectF(Units(11.33859), 0, Units(1031.81169), 0);
    block.font = QStringLiteral("Courier New");
    block.points = 8;
    block.lineStep = kLineStep;
    const qreal linesEnd = FlowLines(doc, 0, block, lines, kTitleBand, 0);

    // The footer band follows the data band, on a new page when the last one has no room.
    qreal footerTop = linesEnd + kDataExtra;
    if (footerTop + kFooterBand > doc.printableSize().height() + 1e-6) {
        doc.pages.append(Page());
        footerTop = 0;
    }
    Item footer = Memo(
        QStringLiteral("txtPagina"),
        QRectF(Units(11.33859), footerTop + Units(7.55906), Units(1028.03216), Units(18.89765)),
        QStringLiteral("Stampa eseguita in data ") + text::FormatDate(today), 8, Qt::white,
        kSlateGrey);
    footer.font = QStringLiteral("Verdana");
    footer.bold = true;
    footer.alignment = Qt::AlignCenter;
    doc.pages.last().items.append(footer);
    return doc;
}

} // namespace report
