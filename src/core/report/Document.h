#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <stdexcept>

// The printed page as the program lays it out: pages of named items placed in millimetres
// from the top-left corner of the printable area (inside the margins). Printer, preview, PDF
// and picture are all drawn from this one model, so they cannot disagree; tests read texts and
// positions by name.
namespace report {

// A page that could not be drawn (no printer, a device that refused to start or finish).
class RenderError : public std::runtime_error {
public:
    explicit RenderError(const QString &what) : std::runtime_error(what.toStdString()) {}
};

enum class ItemKind {
    Memo,      // a text in a box: one line cut at the box's edge, or word-wrapped inside it
    Picture,   // fitted into its box with its proportions kept, centred
    Line,      // horizontal, from the box's left to its right edge at its top
    Rectangle, // a filled box
    Block,     // lines of text at a fixed pitch, each drawn as it is and cut at the box's edge
};

// The faces the layouts name, each with the metric-compatible face that stands in for it
// where it is not installed.
QStringList FontFamilies(const QString &designed);

struct Item {
    ItemKind kind = ItemKind::Memo;
    QString name;
    QRectF box; // millimetres from the printable area's top-left corner

    // Memo and block text. Texts are printed literally: nothing in them is evaluated.
    QString text;
    QStringList lines;  // block only
    qreal lineStep = 0; // block only: millimetres from one line to the next

    QString font = QStringLiteral("Arial"); // the designed face; FontFamilies() adds fallbacks
    qreal points = 10;
    bool bold = false;
    QColor colour = Qt::black;
    QColor fill; // invalid: no fill
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;

    QImage picture;       // picture only
    QByteArray drawing;   // picture only: SVG line art, drawn in place of `picture` as lines at
                          // the output's own resolution
    qreal penWidth = 0.2; // line and rectangle frame, millimetres
    bool frame = false;   // rectangle: draw its outline
    QColor stroke = Qt::black;
};

struct Page {
    QList<Item> items;

    // The first item of that name on the page, or null.
    const Item *find(const QString &name) const;
    Item *find(const QString &name);
};

// How far a document's pages reach and what its PDF says of itself.
struct Document {
    QString name; // the layout's own name, e.g. "Scheda informativa"
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    qreal margin = 10; // millimetres, on every side
    QList<Page> pages;

    // PDF document information.
    QString title;
    QString subject;
    QString author;
    QString creator;

    // The paper, A4 in the document's orientation, in millimetres.
    QSizeF paperSize() const;
    // The printable area inside the margins, in millimetres.
    QSizeF printableSize() const;
    // The first item of that name on any page, or null.
    const Item *find(const QString &name) const;
    Item *find(const QString &name);
    // Replaces the text of the named memo on every page that holds it; false when none does.
    bool setText(const QString &name, const QString &text);
};

// Item builders with the look most layouts share; callers adjust the rest.
Item Memo(const QString &name, const QRectF &box, const QString &text, qreal points,
          const QColor &colour = Qt::black, const QColor &fill = QColor());
Item Line(const QString &name, qreal left, qreal top, qreal length);
Item Box(const QString &name, const QRectF &box, const QColor &fill);
// The picture is reduced to at most `maxDpi` for its box first, so a camera's 24-megapixel
// photo does not travel whole into the printer's spool or the PDF.
Item Picture(const QString &name, const QRectF &box, const QImage &picture, int maxDpi = 300);
// SVG artwork fitted into its box as a picture is, but drawn as lines: a printer or a PDF gets
// it sharp at any resolution.
Item Drawing(const QString &name, const QRectF &box, const QByteArray &svg);

// Lays `lines` out as blocks named `name` that flow over pages at whole lines: the first block
// starts at `top` on page `page` (which must exist), later blocks at `nextTop` on new pages, and
// no block reaches below the printable area. Returns the bottom of the last line drawn (its
// page is the document's last), in millimetres.
qreal FlowLines(Document &doc, int page, const Item &block, const QStringList &lines, qreal top,
                qreal nextTop);

constexpr qreal MmPerInch = 25.4;

} // namespace report
