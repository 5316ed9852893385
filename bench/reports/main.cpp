// Report figures: the customer sheet written to Cliente.pdf by the card's own PDF button, and
// the list report of 20,000 customer lines written to PDF, each against a bare QPdfWriter
// drawing the same texts at the same places in the same fonts, measured in the same run. The PDF
// replaces Cliente.pdf crash-safely (temporary file, sync, rename, folder sync), so a second
// ratio sets it against the bare writer made durable with one fdatasync.
#include "support/Bench.h"
#include "support/Cores.h"

#include "app/WindowSet.h"
#include "common/Globals.h"
#include "common/services/Messages.h"
#include "core/env/Environment.h"
#include "core/report/ListReport.h"
#include "core/report/Renderer.h"
#include "core/report/Sheets.h"
#include "customers/Clienti.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFont>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>

#include <unistd.h>

namespace {

// The card's PDF asks whether to open the file: the benchmark always says No.
class AnswerNo : public MessageService {
public:
    // Ignores the kind and the text, so every message shown during the run gets the same false
    // answer and nothing waits for a user.
    bool show(MessageKind, const QString &) override { return false; }
};

// Fills every data control of the card to its typing limit.
void fillToWidth(TfrmClienti *card)
{
    // n runs across all edits, so every field gets different numbers.
    int n = 0;
    for (QLineEdit *edit : card->findChildren<QLineEdit *>()) {
        if (!edit->objectName().startsWith(QLatin1String("txt")))
            continue;
        // QLineEdit's default limit is 32767, so an edit with no limit of its own gets 50
        // characters instead.
        const int width = edit->maxLength() < 1000 ? edit->maxLength() : 50;
        QString text;
        // Example, width 10: "Wàlter1 " plus "Wàlter2 " makes 16 characters, cut to "Wàlter1 Wà";
        // each field thus also holds a non-ASCII character.
        while (text.size() < width)
            text += QStringLiteral("Wàlter%1 ").arg(++n);
        edit->setText(text.left(width));
    }
    for (QComboBox *combo : card->findChildren<QComboBox *>())
        combo->setEditText(QStringLiteral("MI"));
}

// Only family list, point size and boldness come from the item; every other font attribute keeps
// Qt's default.
QFont fontOf(const report::Item &item)
{
    QFont font;
    font.setFamilies(report::FontFamilies(item.font));
    font.setPointSizeF(item.points);
    font.setBold(item.bold);
    return font;
}

// The bare writer: the texts of the document's pages at the same places, nothing else.
void bareWrite(const report::Document &doc, const QString &path, bool durable = false)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    QPdfWriter writer(&file);
    // At 1200 dpi one millimetre is 1200 / 25.4 ≈ 47.24 device units, the factor `dots` below.
    writer.setResolution(1200);
    // The page layout has no margins, so the painter's origin is the paper's corner and `box` adds
    // the document's margin by hand.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), doc.orientation, QMarginsF(),
                                     QPageLayout::Millimeter));
    QPainter p(&writer);
    const qreal dots = writer.resolution() / 25.4;
    // Converts a rectangle in millimetres to device units, shifted by the margin on both axes:
    // with margin 5, a left of 10 mm becomes 15 × 47.24 ≈ 708.7.
    const auto box = [&](const QRectF &mm) {
        return QRectF((mm.left() + doc.margin) * dots, (mm.top() + doc.margin) * dots,
                      mm.width() * dots, mm.height() * dots);
    };
    for (int i = 0; i < doc.pages.size(); ++i) {
        // The writer starts with one page open, so a new page is needed only before the second and
        // later ones.
        if (i > 0)
            writer.newPage();
        for (const report::Item &item : doc.pages[i].items) {
            // Only Memo and Block items are drawn; any other kind is skipped.
            if (item.kind == report::ItemKind::Memo) {
                p.setFont(fontOf(item));
                p.drawText(box(item.box), int(item.alignment) | Qt::TextSingleLine, item.text);
            } else if (item.kind == report::ItemKind::Block) {
                p.setFont(fontOf(item));
                const QRectF b = box(item.box);
                for (qsizetype l = 0; l < item.lines.size(); ++l)
                    p.drawText(QRectF(b.left(), b.top() + l * item.lineStep * dots, b.width(),
                                      item.lineStep * dots),
                               Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, item.lines.at(l));
            }
        }
    }
    // Ending the painter finishes the PDF in the file; flushing or syncing before it would leave
    // part of the output unwritten.
    p.end();
    // The durable variant flushes QFile's buffer before fdatasync on its descriptor; any failure
    // ends the run through qFatal.
    if (durable && (!file.flush() || ::fdatasync(file.handle()) != 0))
        qFatal("cannot sync %s", qPrintable(path));
}

// Counts Memo items only, so the printed "sheet texts" leaves out Block lines.
int memoCount(const report::Document &doc)
{
    int n = 0;
    for (const report::Page &page : doc.pages)
        for (const report::Item &item : page.items)
            n += item.kind == report::ItemKind::Memo ? 1 : 0;
    return n;
}

// Each line is 96 characters: the name padded or cut to 40, then the number "333" with i
// zero-padded to 7 digits, padded to 20; i = 42 gives "Rossi42 Mario" and 3330000042.
QStringList customerLines(int count)
{
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines << (QStringLiteral("Rossi%1 Mario").arg(i) + QString(40, u' ')).left(40) +
                     QStringLiteral("  Tel. ") +
                     (QStringLiteral("333%1").arg(i, 7, 10, QChar(u'0')) + QString(20, u' '))
                         .left(20) +
                     QStringLiteral("  C.F. RSSMRA80A01H501U  Roma");
    return lines;
}

} // namespace

int main(int argc, char *argv[])
{
    // A code of 0 or more ends this process with that code; a negative one lets the measuring run
    // here.
    if (const int rc = bench::runOnTwoAndAllCores(argc, argv); rc >= 0)
        return rc;
    // Must be set before QApplication is built, since the platform is chosen there; no display is
    // needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Program files such as Cliente.pdf go into the temporary folder and are removed with it.
    env::SetProgramFolder(dir.path());
    msg::install(std::make_unique<AnswerNo>());
    // The card global frmClienti is used only after the window set exists.
    windowset::createAll();

    TfrmClienti *card = frmClienti;
    card->ensureBuilt();
    fillToWidth(card);
    const QString sheetPath = env::ProgramFile(TfrmClienti::PdfName());
    const double sheet = bench::medianMs(
        30, [&] { card->cmdPDFClick(); }, 3);
    // Checked once after all rounds: it shows only that some click wrote the file.
    if (!QFile::exists(sheetPath))
        qFatal("the card wrote no Cliente.pdf");
    // The document is rebuilt from the card's fields by name, a missing edit reading "MI" as the
    // combos were set, with an empty image.
    const report::Document sheetDoc = report::CustomerSheet(
        [card](const QString &name) {
            auto *edit = card->findChild<QLineEdit *>(name);
            return edit ? edit->text() : QStringLiteral("MI");
        },
        env::Now(), QImage());
    std::printf("sheet texts: %d\n", memoCount(sheetDoc));
    const QString bareSheet = dir.filePath(QStringLiteral("bare_sheet.pdf"));
    // Each round truncates and rewrites the same file.
    const double sheetBare = bench::medianMs(
        30, [&] { bareWrite(sheetDoc, bareSheet); }, 3);
    bench::printFigure("customer sheet to Cliente.pdf", sheet);
    bench::printFigure("bare writer, same texts", sheetBare);
    const double sheetDurable = bench::medianMs(
        30, [&] { bareWrite(sheetDoc, bareSheet, true); }, 3);
    bench::printFigure("bare writer, same texts, synced", sheetDurable);
    bench::printRatio("customer sheet", sheet, sheetBare);
    bench::printRatio("customer sheet to synced bare writer", sheet, sheetDurable);

    const QStringList lines = customerLines(20000);
    const QString listPath = dir.filePath(QStringLiteral("lista.pdf"));
    report::Document listDoc;
    // Each round times building the list document and saving it; the last document built is kept
    // for the page count and the bare writer.
    const double list = bench::medianMs(
        5,
        [&] {
            listDoc = report::ListReport(QStringLiteral("Riepilogo clienti"), lines, env::Today());
            report::SavePdf(listDoc, listPath);
        },
        1);
    std::printf("list pages: %lld\n", static_cast<long long>(listDoc.pages.size()));
    const QString bareList = dir.filePath(QStringLiteral("bare_list.pdf"));
    const double listBare = bench::medianMs(
        5, [&] { bareWrite(listDoc, bareList); }, 1);
    bench::printFigure("list report of 20000 lines to PDF", list);
    bench::printFigure("bare writer, same lines", listBare);
    const double listDurable = bench::medianMs(
        5, [&] { bareWrite(listDoc, bareList, true); }, 1);
    bench::printFigure("bare writer, same lines, synced", listDurable);
    bench::printRatio("list report", list, listBare);
    bench::printRatio("list report to synced bare writer", list, listDurable);

    // Windows are destroyed and the message service removed while the QApplication still exists,
    // as Qt requires widgets to go before it.
    windowset::destroyAll();
    msg::install(nullptr);
    return 0;
}
