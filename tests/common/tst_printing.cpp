/*
 * Tests the printing services against recorded print, preview and message services. A
 * RecordedServices is rebuilt in init() for every test and data row, and the clock is fixed so
 * that dated text is predictable. Documents are built with ListReport or CustomerSheet and sent
 * through printListReport, printDocument or previewDocument. The results are read back from the
 * recorder, the message list, an installed log file, or the PDF files a print writes, through
 * pdftools. A job check installed with setJobCheck supplies the print system's answer, and
 * cleanup() clears it.
 */
#include "support/AppFixture.h"
#include "support/FullDisk.h"
#include "support/InstalledLog.h"
#include "support/PdfTools.h"
#include "support/Recorders.h"

#include "common/PreviewWindow.h"
#include "common/services/Printing.h"
#include "core/env/Environment.h"
#include "core/report/ListReport.h"
#include "core/report/Renderer.h"
#include "core/report/Sheets.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// Compared verbatim with the shown warnings, including the "\n\r\n\r" breaks, so any change to the
// wording or the breaks must be made here too.
const QString kPrintFailed =
    QStringLiteral("Attenzione: la stampa non è andata a buon fine.\n\r\n\rSi consiglia di "
                   "controllare le impostazioni della stampante.");

QStringList someLines(int n)
{
    // Lines "Cliente 1" to "Cliente n", or an empty list for n of 0. Because the lines are
    // distinct, pages can be told apart when copies are compared.
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines << QStringLiteral("Cliente %1").arg(i + 1);
    return lines;
}

} // namespace

class TestPrinting : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listReportEndings_data();
    void listReportEndings();
    void sheetEndingsNeverThrow_data();
    void sheetEndingsNeverThrow();
    void previewShowsThePagesAndPrintsThem();
    void printerGetsWhatThePdfHolds_data();
    void printerGetsWhatThePdfHolds();
    void copiesPrintedToAFile_data();
    void copiesPrintedToAFile();
    void printerJobs_data();
    void printerJobs();
    void printToAFileThatCannotBeWritten_data();
    void printToAFileThatCannotBeWritten();
    void pdfTextReadsAsTyped();

private:
    // Recreated in init() and dropped in cleanup(), so no recorded dialog, print or message
    // carries over between tests or data rows.
    std::unique_ptr<RecordedServices> m_services;
};

void TestPrinting::init()
{
    m_services = std::make_unique<RecordedServices>();
    // Fixed at 5 March 2024, 14:07:09, which is why listReportEndings expects the footer date
    // 05/03/2024.
    env::FixClock(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
}

void TestPrinting::cleanup()
{
    // Drops the job check installed by printerJobs and passes a null QDateTime to FixClock in
    // place of init()'s time.
    printing::setJobCheck(nullptr);
    env::FixClock(QDateTime());
    m_services.reset();
}

void TestPrinting::listReportEndings_data()
{
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("fail");
    QTest::addColumn<int>("printed");
    QTest::addColumn<QStringList>("warnings");
    // answer is the print dialog's reply, and fail makes the recorded print fail after a yes. The
    // dialog is counted once in every row, and a cancelled dialog yields neither a print nor a
    // warning.
    QTest::newRow("printed") << true << false << 1 << QStringList();
    QTest::newRow("dialog cancelled: nothing at all") << false << false << 0 << QStringList();
    QTest::newRow("printer fails: the print warning")
        << true << true << 0 << QStringList{kPrintFailed};
}

void TestPrinting::listReportEndings()
{
    QFETCH(bool, answer);
    QFETCH(bool, fail);
    QFETCH(int, printed);
    QFETCH(QStringList, warnings);
    PrintRecorder &prints = *m_services->prints;
    prints.answers = {answer};
    prints.failPrint = fail;

    printing::printListReport(nullptr, QStringLiteral("Riepilogo clienti"), someLines(3));

    QCOMPARE(prints.dialogs, 1);
    QCOMPARE(prints.printed.size(), printed);
    QStringList shown;
    // Every recorded message must be a warning, and their texts are compared in order with the
    // row's list.
    for (const auto &e : m_services->messages->entries) {
        QCOMPARE(e.kind, MessageKind::Warning);
        shown << e.text;
    }
    QCOMPARE(shown, warnings);
    // Only a printed document is inspected: its title, the lines passed in, and a footer dated
    // from the fixed clock.
    if (printed) {
        const report::Document &doc = prints.printed.first();
        QCOMPARE(doc.find(QStringLiteral("txtTitolo"))->text, QStringLiteral("Riepilogo clienti"));
        QCOMPARE(doc.find(QStringLiteral("txtRiepilogo"))->lines, someLines(3));
        QCOMPARE(doc.find(QStringLiteral("txtPagina"))->text,
                 QStringLiteral("Stampa eseguita in data 05/03/2024"));
    }
}

void TestPrinting::sheetEndingsNeverThrow_data()
{
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("buildFails");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("logged");
    // The first two rows throw from the builder. The third builds a document, but the recorder
    // fails the preview, so the logged reason is the recorder's own text.
    QTest::newRow("print, building fails")
        << false << true << kPrintFailed << "printing: no memory for the picture";
    QTest::newRow("preview, building fails")
        << true << true << printing::PreviewFailed()
        << "showing the print preview: no memory for the picture";
    QTest::newRow("preview cannot be drawn")
        << true << false << printing::PreviewFailed()
        << "showing the print preview: recorded preview failure";
}

void TestPrinting::sheetEndingsNeverThrow()
{
    QFETCH(bool, preview);
    QFETCH(bool, buildFails);
    QFETCH(QString, warning);
    QFETCH(QString, logged);
    // Preview failure is switched on only when building succeeds, so each row fails at exactly one
    // step.
    m_services->prints->failPreview = !buildFails;
    const auto build = [buildFails]() -> report::Document {
        if (buildFails)
            throw std::runtime_error("no memory for the picture");
        return report::ListReport(QStringLiteral("x"), {}, QDate(2024, 1, 1));
    };
    QTemporaryDir dir;
    const QString log = dir.filePath(logging::FileName());
    bool done = true;
    {
        // Kept in its own block so that the InstalledLog has ended before linesOf reads the file.
        InstalledLog installed(log);
        done = preview ? printing::previewDocument(nullptr, build, warning)
                       : printing::printDocument(nullptr, build, warning);
    }
    // Both calls report failure only through their return value and write exactly one log line and
    // one warning. For example, the print row's line ends with "printing: no memory for the
    // picture".
    QVERIFY(!done);
    // The desk's warning says what failed; the log keeps why.
    const QStringList lines = InstalledLog::linesOf(log);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].endsWith(logged), qPrintable(lines[0]));
    QCOMPARE(m_services->messages->entries.size(), 1);
    QCOMPARE(m_services->messages->entries.first().kind, MessageKind::Warning);
    QCOMPARE(m_services->messages->entries.first().text, warning);
    QVERIFY(m_services->prints->printed.isEmpty());
    QVERIFY(m_services->prints->previewed.isEmpty());
}

void TestPrinting::previewShowsThePagesAndPrintsThem()
{
    PrintRecorder &prints = *m_services->prints;
    prints.showPreviews = true;
    // 200 lines fill four pages, the count that the preview and the print are both expected to
    // have.
    const report::Document doc =
        report::ListReport(QStringLiteral("Riepilogo clienti"), someLines(200), env::Today());
    // Each starts opposite to its expected value, so the checks fail if the handler never ran.
    int pages = -1;
    qreal zoom = 0;
    bool editable = true;
    whenModalOpens([&](QWidget *w) {
        auto *window = qobject_cast<TPreviewWindow *>(w);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral(" Anteprima di stampa"));
        pages = window->pageCount();
        zoom = window->pages()->zoomFactor();
        editable = !window->findChildren<QLineEdit *>().isEmpty();
        for (const char *name :
             {"btnStampa", "btnZoomPiu", "btnZoomMeno", "btnSchermoIntero", "btnChiudi"})
            QVERIFY2(window->findChild<QPushButton *>(QString::fromLatin1(name)), name);
        // Zoom starts at 1.0, and one click on btnZoomPiu must raise it above that.
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnZoomPiu")),
                          Qt::LeftButton);
        QVERIFY(window->pages()->zoomFactor() > 1.0);
        // Print from the preview: through the print dialog, the same document.
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnStampa")),
                          Qt::LeftButton);
    });
    QVERIFY(printing::previewDocument(
        nullptr, [&] { return doc; }, printing::PreviewFailed()));
    QCOMPARE(pages, 4);
    QCOMPARE(zoom, 1.0);
    QVERIFY(!editable);
    // One preview and one print, the print carrying all four pages, and no warning.
    QCOMPARE(prints.previewed.size(), 1);
    QCOMPARE(prints.printed.size(), 1);
    QCOMPARE(prints.printed.first().pages.size(), 4);
    QVERIFY(m_services->messages->entries.isEmpty());
}

void TestPrinting::printerGetsWhatThePdfHolds_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("pages");
    QTest::newRow("one page") << 3 << 1;
    QTest::newRow("four landscape pages") << 200 << 4;
}

// The printer draws through the same renderer: printing to a file gives the PDF's pages, page
// size and text.
void TestPrinting::printerGetsWhatThePdfHolds()
{
    QFETCH(int, lines);
    QFETCH(int, pages);
    QTemporaryDir dir;
    const report::Document doc =
        report::ListReport(QStringLiteral("Riepilogo clienti"), someLines(lines), env::Today());
    const QString saved = dir.filePath(QStringLiteral("salvato.pdf"));
    // The reference PDF is saved directly, while the second goes through preparePrinter and
    // renderTo on a high-resolution QPrinter set to PDF output.
    report::SavePdf(doc, saved);

    const QString printed = dir.filePath(QStringLiteral("stampato.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printing::preparePrinter(printer, doc);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    printing::renderTo(printer, doc);

    const auto info = pdftools::info(printed);
    // Page count, page size and extracted text must match between the printed file and the saved
    // one.
    QCOMPARE(info.value(QStringLiteral("Pages")), QString::number(pages));
    QCOMPARE(info.value(QStringLiteral("Page size")),
             pdftools::info(saved).value(QStringLiteral("Page size")));
    QCOMPARE(pdftools::text(printed, 0, true), pdftools::text(saved, 0, true));
}

void TestPrinting::copiesPrintedToAFile_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("pages");
    QTest::newRow("one page, one copy") << 3 << 1 << 1;
    QTest::newRow("one page, three copies") << 3 << 3 << 3;
    QTest::newRow("four pages, two copies") << 200 << 2 << 8;
}

// Qt's PDF output ignores the copy count: the copies are drawn, each one whole before the next.
void TestPrinting::copiesPrintedToAFile()
{
    QFETCH(int, lines);
    QFETCH(int, copies);
    QFETCH(int, pages);
    QTemporaryDir dir;
    PrintRecorder &prints = *m_services->prints;
    prints.printToFile = dir.filePath(QStringLiteral("riepilogo.pdf"));
    prints.copies = copies;

    printing::printListReport(nullptr, QStringLiteral("Riepilogo clienti"), someLines(lines));

    QVERIFY(m_services->messages->entries.isEmpty());
    QCOMPARE(pdftools::info(prints.printToFile).value(QStringLiteral("Pages")),
             QString::number(pages));
    // Copies follow one another, so page p must read as page (p - 1) % perCopy + 1. With 200 lines
    // and 2 copies there are 8 pages and perCopy is 4, so page 6 is compared with page 2.
    const int perCopy = pages / copies;
    for (int page = 1; page <= pages; ++page) {
        const QString text = pdftools::text(prints.printToFile, page, true);
        QCOMPARE(text, pdftools::text(prints.printToFile, (page - 1) % perCopy + 1, true));
    }
}

void TestPrinting::printerJobs_data()
{
    QTest::addColumn<int>("copies");
    QTest::addColumn<QString>("answer"); // the print system's
    QTest::addColumn<int>("pages");      // in the spool; 0: nothing printed
    QTest::addColumn<QStringList>("warnings");
    // An empty answer means the job was taken. Each non-empty answer yields only the general print
    // warning, not the system's text.
    QTest::newRow("taken") << 1 << "" << 1 << QStringList();
    // The one-page report drawn twice gives two pages in the spool.
    QTest::newRow("taken, two copies drawn") << 2 << "" << 2 << QStringList();
    QTest::newRow("queue not accepting jobs")
        << 1 << "The printer or class is not accepting jobs." << 0 << QStringList{kPrintFailed};
    QTest::newRow("scheduler gone") << 2 << "Service Unavailable" << 0 << QStringList{kPrintFailed};
}

// A job the print system refuses is a failed print, though Qt's painter finished cleanly.
void TestPrinting::printerJobs()
{
    QFETCH(int, copies);
    QFETCH(QString, answer);
    QFETCH(int, pages);
    QFETCH(QStringList, warnings);
    QTemporaryDir dir;
    PrintRecorder &prints = *m_services->prints;
    prints.printerSpool = dir.filePath(QStringLiteral("job.pdf"));
    prints.copies = copies;
    int asked = 0;
    // Counts its calls and returns the row's answer; it must be asked exactly once per print,
    // whatever the copy count.
    printing::setJobCheck([&](const QPrinter &) {
        ++asked;
        return answer;
    });

    printing::printListReport(nullptr, QStringLiteral("Riepilogo clienti"), someLines(3));

    QCOMPARE(asked, 1);
    QStringList shown;
    for (const auto &e : m_services->messages->entries)
        shown << e.text;
    QCOMPARE(shown, warnings);
    // A refused job leaves no recorded print, and the spool file is then not read.
    QCOMPARE(prints.printed.size(), pages ? 1 : 0);
    if (pages)
        QCOMPARE(pdftools::info(prints.printerSpool).value(QStringLiteral("Pages")),
                 QString::number(pages));
}

void TestPrinting::printToAFileThatCannotBeWritten_data()
{
    QTest::addColumn<bool>("device");
    QTest::newRow("full disk") << false;
    QTest::newRow("/dev/full") << true;
}

// A print to a file that wrote nothing says so, and the earlier file stays.
void TestPrinting::printToAFileThatCannotBeWritten()
{
    QFETCH(bool, device);
    QTemporaryDir dir;
    const QString log = dir.filePath(logging::FileName());
    // Held in an optional so it can be reset before the log is read, while still covering the
    // whole print.
    std::optional<InstalledLog> installed(std::in_place, log);
    PrintRecorder &prints = *m_services->prints;
    const auto print = [] {
        printing::printListReport(nullptr, QStringLiteral("Riepilogo clienti"), someLines(3));
    };
    if (device) {
        const QString full = QStringLiteral("/dev/full");
        // Skipped where /dev/full is missing, or where it is a regular file that the print would
        // simply write into.
        if (!QFileInfo(full).exists() || QFileInfo(full).isFile())
            QSKIP("no /dev/full here");
        prints.printToFile = full;
        print();
        // The print must not have replaced the device with a regular file.
        QVERIFY(!QFileInfo(full).isFile());
    } else {
        // FullDiskFile runs the print inside write(), and checkKept() then checks the file that
        // existed before the print.
        FullDiskFile file(dir.filePath(QStringLiteral("riepilogo.pdf")));
        prints.printToFile = file.path();
        file.write(print);
        file.checkKept();
    }
    // In both rows the user sees one print warning, and nothing is recorded as printed.
    QCOMPARE(m_services->messages->entries.size(), 1);
    QCOMPARE(m_services->messages->entries.first().kind, MessageKind::Warning);
    QCOMPARE(m_services->messages->entries.first().text, kPrintFailed);
    QVERIFY(prints.printed.isEmpty());
    installed.reset();
    // The log names the file the print could not write.
    const QStringList lines = InstalledLog::linesOf(log);
    QCOMPARE(lines.size(), 1);
    // The single log line must carry the printing context and the path the print targeted.
    QVERIFY2(lines[0].contains(QStringLiteral(": printing: ")) &&
                 lines[0].contains(prints.printToFile),
             qPrintable(lines[0]));
}

// Printed text is drawn without ligatures, so a PDF's text reads as typed in every face the
// layouts use.
void TestPrinting::pdfTextReadsAsTyped()
{
    QTemporaryDir dir;
    // Each word holds a letter pair that a face may set as one glyph: ff, fi and fl.
    const QString words = QStringLiteral("tariffario fissato flessibile");
    PrintRecorder &prints = *m_services->prints;

    prints.printToFile = dir.filePath(QStringLiteral("riepilogo.pdf"));
    // First face: the list report's title and its one line.
    printing::printListReport(nullptr, QStringLiteral("Listino selezionato: ") + words,
                              {QStringLiteral("Affitto ") + words});
    QString text = pdftools::text(prints.printToFile);
    QVERIFY2(text.contains(QStringLiteral("Listino selezionato: ") + words), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Affitto ") + words), qPrintable(text));

    prints.printToFile = dir.filePath(QStringLiteral("scheda.pdf"));
    // Second face: a customer sheet whose control lookup fills only txtCognome with the words and
    // leaves every other field empty.
    const auto controls = [&words](const QString &name) {
        return name == QLatin1String("txtCognome") ? words : QString();
    };
    QVERIFY(printing::printDocument(
        nullptr, [&] { return report::CustomerSheet(controls, env::Now(), printing::SheetLogo()); },
        kPrintFailed));
    text = pdftools::text(prints.printToFile);
    QVERIFY2(text.contains(words), qPrintable(text));
    // U+FB00, U+FB01 and U+FB02 are the Unicode ff, fi and fl ligature characters, and none may
    // appear in the sheet's extracted text.
    QVERIFY(!text.contains(QChar(0xFB00)) && !text.contains(QChar(0xFB01)) &&
            !text.contains(QChar(0xFB02)));
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
