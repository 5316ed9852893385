/*
 * Exercises the report layer end to end: ListReport flowing text lines over landscape pages, Memo,
 * Box, Picture and Drawing items placed in millimetres, RenderPage rasterising a page, and SavePdf
 * writing a file. Geometry is checked by rendering a page to an image and measuring the bounding
 * box of its non-white pixels with inkBox, converting millimetres to pixels at the chosen dpi. PDF
 * output is checked through the pdftools helpers, which report page count, page size, extracted
 * text and embedded image count. Item coordinates are relative to the printable area, so positions
 * on the paper add the 10 mm margin.
 */
#include "support/Files.h"
#include "support/PdfTools.h"

#include "core/env/FileSystem.h"
#include "core/report/Document.h"
#include "core/report/ListReport.h"
#include "core/report/Renderer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace report;

namespace {

// A fixed day keeps the footer text predictable, so tests can compare it as a literal string.
const QDate kToday(2024, 3, 5);
constexpr qreal kUnit = 25.4 / 96; // one report unit in millimetres

// Each line starts with RIGA and a four-digit zero-padded index, so its first 8 characters form a
// unique key that PDF text searches can count and order. A count of 0 gives an empty list.
QStringList numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines
            << QStringLiteral("RIGA%1   Rossi Mario   Tel. 3331234567").arg(i, 4, 10, QChar(u'0'));
    return lines;
}

// A one-page A4 portrait document holding these items.
Document pageOf(const QList<Item> &items)
{
    Document doc;
    doc.pages.append(Page{items});
    return doc;
}

// The bounding box of the non-white pixels of an image, in pixels.
QRect inkBox(const QImage &image, const QRect &within)
{
    // Extremes start inverted, so any single ink pixel overwrites all four. If none is found,
    // right stays -1 and a null QRect signals an empty image.
    int left = within.right() + 1, right = -1, top = within.bottom() + 1, bottom = -1;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

// Each slot is one independent case. The _data slots feed rows to the slot of the same name
// through QFETCH.
class TestReport : public QObject {
    Q_OBJECT
private slots:
    void listReportFlowsOverPages_data();
    void listReportFlowsOverPages();
    void listReportPdfHoldsEveryLineOnce();
    void listReportKeepsBlanksAndCutsAtTheEdge();
    void memoTextIsLiteralAndCutAtTheEdge_data();
    void memoTextIsLiteralAndCutAtTheEdge();
    void wrappedMemoStaysInsideItsBox();
    void itemsLandAtTheirMillimetres();
    void picturesAreFittedReducedAndCentred();
    void drawingsAreFittedAndPrintAsLines();
    void pdfCarriesItsDocumentInformation();
    void failedPdfLeavesTheOldFileWhole();
};

void TestReport::listReportFlowsOverPages_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QList<int>>("perPage");
    // Page 1 has the title band above the lines; later pages start at the top.
    QTest::newRow("empty list") << 0 << 1 << QList<int>{0};
    QTest::newRow("one line") << 1 << 1 << QList<int>{1};
    // 50 lines leave room for the footer on page 1, so no second page is needed.
    QTest::newRow("page 1 with its footer") << 50 << 1 << QList<int>{50};
    // 53 lines fill page 1, so the footer alone makes page 2, which has no list block.
    QTest::newRow("page 1 full of lines") << 53 << 2 << QList<int>{53};
    QTest::newRow("one more") << 54 << 2 << QList<int>{53, 1};
    // Page 1 holds 53 lines and later pages 56: 53 + 56 + 56 = 165, so the remaining 35 go on page
    // 4.
    QTest::newRow("200 lines") << 200 << 4 << QList<int>{53, 56, 56, 35};
    // The last page is full of lines: the footer needs a page of its own.
    QTest::newRow("footer pushed over") << 53 + 56 << 3 << QList<int>{53, 56};
}

void TestReport::listReportFlowsOverPages()
{
    QFETCH(int, lines);
    QFETCH(int, pages);
    QFETCH(QList<int>, perPage);
    const QStringList input = numberedLines(lines);
    const Document doc = ListReport(QStringLiteral("Riepilogo clienti"), input, kToday);

    QCOMPARE(doc.orientation, QPageLayout::Landscape);
    QCOMPARE(doc.margin, 10.0);
    QCOMPARE(doc.pages.size(), pages);
    QStringList flowed;
    for (int p = 0; p < doc.pages.size(); ++p) {
        const Item *block = doc.pages[p].find(QStringLiteral("txtRiepilogo"));
        // A page has a list block exactly when perPage has an entry for it, so footer-only pages
        // must have none.
        QCOMPARE(bool(block), p < perPage.size());
        if (!block)
            continue;
        QCOMPARE(block->lines.size(), perPage[p]);
        // The lines must end inside the printable height. For later pages, 56 × 3.392 mm ≈ 189.98
        // mm fits the 190 mm of landscape A4 less two 10 mm margins. The 1e-9 absorbs rounding.
        QVERIFY(block->box.top() + block->lines.size() * block->lineStep <=
                doc.printableSize().height() + 1e-9);
        QVERIFY(qAbs(block->lineStep - 12.822 * kUnit) < 1e-9);
        flowed << block->lines;
        // The title only on page 1.
        QCOMPARE(bool(doc.pages[p].find(QStringLiteral("txtTitolo"))), p == 0);
    }
    // Concatenating the blocks must give back the input in order: no line is lost, repeated or
    // reordered across page breaks.
    QCOMPARE(flowed, input);
    // The footer once, on the last page, below the last line.
    const Item *footer = doc.pages.last().find(QStringLiteral("txtPagina"));
    QVERIFY(footer);
    QCOMPARE(footer->text, QStringLiteral("Stampa eseguita in data 05/03/2024"));
    for (int p = 0; p + 1 < doc.pages.size(); ++p)
        QVERIFY(!doc.pages[p].find(QStringLiteral("txtPagina")));
    const Item *last = doc.pages.last().find(QStringLiteral("txtRiepilogo"));
    // A footer-only page has no list block, so the position check applies only when one exists.
    if (last)
        QVERIFY(footer->box.top() >= last->box.bottom());
    QVERIFY(footer->box.bottom() <= doc.printableSize().height() + 1e-9);
}

void TestReport::listReportPdfHoldsEveryLineOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lista.pdf"));
    const QStringList lines = numberedLines(200);
    SavePdf(ListReport(QStringLiteral("Riepilogo clienti"), lines, kToday), path);

    const auto info = pdftools::info(path);
    // 200 lines paginate as in the 200-line row above: 53 + 56 + 56 + 35.
    QCOMPARE(info.value(QStringLiteral("Pages")), QStringLiteral("4"));
    // Landscape: the wide side first.
    QVERIFY2(info.value(QStringLiteral("Page size")).startsWith(QStringLiteral("842 x 595")),
             qPrintable(info.value(QStringLiteral("Page size"))));
    QCOMPARE(pdftools::text(path, 1).count(QStringLiteral("Riepilogo clienti")), 1);
    for (int p = 2; p <= 4; ++p)
        QVERIFY(!pdftools::text(path, p).contains(QStringLiteral("Riepilogo clienti")));
    const QString all = pdftools::text(path);
    QCOMPARE(all.count(QStringLiteral("Stampa eseguita in data 05/03/2024")), 1);
    QVERIFY(pdftools::text(path, 4).contains(QStringLiteral("Stampa eseguita in data")));
    qsizetype at = 0;
    for (const QString &line : lines) {
        const QString key = line.left(8); // RIGAnnnn
        // Each key appears once, and each occurrence lies after the previous one, so lines are
        // neither duplicated nor reordered in the extracted text. The first key must sit past
        // index 0, which the title text ahead of it provides.
        QCOMPARE(all.count(key), 1);
        const qsizetype found = all.indexOf(key);
        QVERIFY2(found > at, qPrintable(key));
        at = found;
    }
    // The footer text must follow the last list line.
    QVERIFY(all.indexOf(QStringLiteral("Stampa eseguita")) > at);
}

void TestReport::listReportKeepsBlanksAndCutsAtTheEdge()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lista.pdf"));
    // 273 mm of Courier New 8 pt hold about 160 characters.
    const QString wide = QStringLiteral("INIZIO") + QString(300, u'x') + QStringLiteral("FINE");
    const QStringList lines = {QStringLiteral("Rossi     Mario     [Date] 100% & co"), wide};
    SavePdf(ListReport(QStringLiteral("Titolo"), lines, kToday), path);
    const QString text = pdftools::text(path, 0, true);
    // Runs of spaces, brackets, percent and ampersand must reach the PDF unchanged, not collapsed
    // or treated as markup.
    QVERIFY2(text.contains(QStringLiteral("Rossi     Mario     [Date] 100% & co")),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("INIZIOxxx")));
    QVERIFY(!text.contains(QStringLiteral("FINE")));
}

void TestReport::memoTextIsLiteralAndCutAtTheEdge_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("hidden");
    // An empty hidden column means nothing has to be absent for that row.
    QTest::newRow("brackets print as typed") << "[Date] ok [1+1]"
                                             << "[Date] ok [1+1]"
                                             << "";
    QTest::newRow("accents and symbols") << "Società & C. 100% €"
                                         << "Società & C. 100% €"
                                         << "";
    // 205 characters at 10 pt exceed the 128 mm box, so only the head shows and the tail marker
    // must be clipped.
    QTest::newRow("long value cut, no wrap")
        << QStringLiteral("A") + QString(200, u'm') + QStringLiteral("CODA") << "Ammmm"
        << "CODA";
}

void TestReport::memoTextIsLiteralAndCutAtTheEdge()
{
    QFETCH(QString, value);
    QFETCH(QString, shown);
    QFETCH(QString, hidden);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("memo.pdf"));
    // Two 6 mm rows 10 mm apart: if the first value wrapped, its overflow would land on or before
    // the second row in the extracted text.
    SavePdf(pageOf({Memo(QStringLiteral("txtCampo01"), QRectF(60, 24, 128, 6), value, 10),
                    Memo(QStringLiteral("txtCampo02"), QRectF(60, 34, 128, 6),
                         QStringLiteral("RIGA SOTTO"), 10)}),
            path);
    const QString text = pdftools::text(path);
    QVERIFY2(text.contains(shown), qPrintable(text));
    // Rows without a hidden marker skip the absence check.
    if (!hidden.isEmpty())
        QVERIFY(!text.contains(hidden));
    // Never wraps onto the next row: the value's line and the row below stay apart.
    QVERIFY(text.indexOf(shown) < text.indexOf(QStringLiteral("RIGA SOTTO")));
}

void TestReport::wrappedMemoStaysInsideItsBox()
{
    // The text is 40 copies of "parola ", 280 characters, too long for one 186 mm line at 9 pt.
    Item memo = Memo(QStringLiteral("txtCampo18"), QRectF(3, 198, 186, 53),
                     QString(40, u'x').replace(u'x', QStringLiteral("parola ")), 9);
    memo.wordWrap = true;
    memo.alignment = Qt::AlignLeft | Qt::AlignTop;
    const Document doc = pageOf({memo});
    const int dpi = 150;
    const QImage image = RenderPage(doc, 0, dpi);
    const auto px = [dpi](qreal mm) { return int(std::lround(mm / 25.4 * dpi)); };
    // Printable position (3, 198) plus the 10 mm margin gives (13, 208) on the paper. At 150 dpi
    // px(13) = 77.
    const QRect box(px(13), px(208), px(186), px(53));
    const QRect ink = inkBox(image, image.rect());
    QVERIFY(!ink.isNull());
    // One pixel of slack on each side allows for antialiasing at the box edge.
    QVERIFY2(box.adjusted(-1, -1, 1, 1).contains(ink), "wrapped text leaves its box");
    // More than one line: it wrapped.
    QVERIFY(ink.height() > px(8));
}

void TestReport::itemsLandAtTheirMillimetres()
{
    // A filled box at (23, 3) of the printable area, 10 mm margins: (33, 13) on the paper.
    const Document doc = pageOf({Box(QStringLiteral("shp"), QRectF(23, 3, 165, 9), Qt::black)});
    const int dpi = 100;
    const QImage image = RenderPage(doc, 0, dpi);
    // A4 at 100 dpi: 210 / 25.4 × 100 ≈ 826.8 → 827 and 297 / 25.4 × 100 ≈ 1169.3 → 1169 pixels.
    QCOMPARE(image.size(), QSize(827, 1169));
    const QRect ink = inkBox(image, image.rect());
    const auto px = [dpi](qreal mm) { return mm / 25.4 * dpi; };
    // For example px(33) ≈ 129.9, so the left edge must be at 128 to 131. The 1.5 px tolerance
    // covers rounding of the edges.
    QVERIFY(qAbs(ink.left() - px(33)) <= 1.5);
    QVERIFY(qAbs(ink.top() - px(13)) <= 1.5);
    QVERIFY(qAbs(ink.width() - px(165)) <= 1.5);
    QVERIFY(qAbs(ink.height() - px(9)) <= 1.5);
}

void TestReport::picturesAreFittedReducedAndCentred()
{
    // A 6000 x 4000 photo for a 188 x 87 mm box: reduced to at most 300 dpi of the box.
    QImage photo(6000, 4000, QImage::Format_RGB32);
    photo.fill(Qt::red);
    const Item item = Picture(QStringLiteral("imgLogo"), QRectF(1, 11, 188, 87), photo);
    // The caps are ceil(87 / 25.4 × 300) = 1028 and ceil(188 / 25.4 × 300) = 2221 pixels. The
    // reduced image must also keep the 6000:4000 = 1.5 ratio.
    QVERIFY(item.picture.height() <= std::ceil(87 / 25.4 * 300));
    QVERIFY(item.picture.width() <= std::ceil(188 / 25.4 * 300));
    QVERIFY(qAbs(item.picture.width() / qreal(item.picture.height()) - 1.5) < 0.01);
    // A small picture is kept as it is.
    QImage small(100, 50, QImage::Format_RGB32);
    QCOMPARE(Picture(QStringLiteral("p"), QRectF(0, 0, 100, 50), small).picture.size(),
             small.size());

    const int dpi = 60;
    const QImage page = RenderPage(pageOf({item}), 0, dpi);
    const QRect ink = inkBox(page, page.rect());
    const auto px = [dpi](qreal mm) { return mm / 25.4 * dpi; };
    // Height fills the box; width 1.5 x height, centred across the 188 mm.
    QVERIFY(qAbs(ink.height() - px(87)) <= 2);
    QVERIFY(qAbs(ink.width() - px(87 * 1.5)) <= 2);
    QVERIFY(qAbs(ink.center().x() - px(10 + 1 + 94)) <= 2);
}

// The condition sheet's side drawings are SVG: fitted as a picture is, and written to a PDF as
// lines, so they print sharp at any resolution instead of as a bitmap of a few hundred dots.
void TestReport::drawingsAreFittedAndPrintAsLines()
{
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100' "
                           "viewBox='0 0 200 100'><rect width='200' height='100'/></svg>";
    const Item drawing = Drawing(QStringLiteral("Picture1"), QRectF(1, 11, 188, 87), svg);
    // A drawing is a Picture item, so it gets the same fitting and centring as a photo.
    QCOMPARE(drawing.kind, ItemKind::Picture);

    const int dpi = 60;
    const QImage page = RenderPage(pageOf({drawing}), 0, dpi);
    const QRect ink = inkBox(page, page.rect());
    const auto px = [dpi](qreal mm) { return mm / 25.4 * dpi; };
    QVERIFY(qAbs(ink.height() - px(87)) <= 2);
    // The SVG's ratio is 2, so the height fills 87 mm and the width is 174 mm, still inside 188 mm
    // and centred at the same 105 mm.
    QVERIFY(qAbs(ink.width() - px(87 * 2)) <= 2);
    QVERIFY(qAbs(ink.center().x() - px(10 + 1 + 94)) <= 2);

    // Beside a photo, which is a picture in the PDF, the drawing adds none.
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::red);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scheda.pdf"));
    SavePdf(pageOf({drawing, Picture(QStringLiteral("imgLogo"), QRectF(1, 120, 40, 30), photo)}),
            path);
    // Only the photo is embedded as an image. A drawing stored as a bitmap would raise the count
    // to 2.
    QCOMPARE(pdftools::images(path), 1);
}

void TestReport::pdfCarriesItsDocumentInformation()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("info.pdf"));
    Document doc = pageOf(
        {Memo(QStringLiteral("txtTitolo"), QRectF(23, 3, 165, 9), QStringLiteral("Titolo"), 16)});
    doc.title = QStringLiteral("Scheda informativa");
    doc.creator = QStringLiteral("Brandolin Software");
    doc.author = QStringLiteral("Brandolin Software");
    doc.subject = QStringLiteral("Scheda informativa");
    SavePdf(doc, path);
    const auto info = pdftools::info(path);
    QCOMPARE(info.value(QStringLiteral("Title")), QStringLiteral("Scheda informativa"));
    QCOMPARE(info.value(QStringLiteral("Creator")), QStringLiteral("Brandolin Software"));
    QCOMPARE(info.value(QStringLiteral("Pages")), QStringLiteral("1"));
    QVERIFY(info.value(QStringLiteral("Page size")).contains(QStringLiteral("(A4)")));
    // Portrait A4 is 595 × 842 points, so the narrow side comes first.
    QVERIFY(info.value(QStringLiteral("Page size")).startsWith(QStringLiteral("595")));
    // Author and subject travel in the XMP packet.
    const QByteArray bytes = readAll(path);
    // These are raw byte searches in the file, so they rely on the XMP text being stored
    // uncompressed.
    QVERIFY(bytes.contains("<dc:creator><rdf:Seq><rdf:li>Brandolin Software"));
    QVERIFY(bytes.contains("<dc:description><rdf:Alt><rdf:li xml:lang='x-default'>Scheda "
                           "informativa"));
}

void TestReport::failedPdfLeavesTheOldFileWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Cliente.pdf"));
    // Known prior content lets the test prove that a failed save neither truncates nor replaces
    // the file.
    writeAll(path, "old bytes");
    Document broken = pageOf({Memo(QStringLiteral("a"), QRectF(0, 0, 10, 5), "x", 10)});

    // A read-only folder refuses the new file.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    bool failed = false;
    try {
        SavePdf(broken, path);
    } catch (const FileError &) {
        failed = true;
    }
    // Write permission is restored before any check, because a failing QVERIFY returns at once and
    // QTemporaryDir must still be able to delete the folder.
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(failed);
    QCOMPARE(readAll(path), QByteArray("old bytes"));
    // A single file left means the failed save also left no partial or temporary file beside the
    // old one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

QTEST_MAIN(TestReport)
#include "tst_report.moc"
