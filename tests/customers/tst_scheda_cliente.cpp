#include "support/AppFixture.h"
#include "support/Files.h"
#include "support/FullDisk.h"
#include "support/InstalledLog.h"
#include "support/PdfTools.h"

#include "app/Avvio.h"
#include "common/Globals.h"
#include "common/PreviewWindow.h"
#include "core/env/Environment.h"
#include "core/env/Log.h"
#include "core/report/Renderer.h"
#include "customers/Clienti.h"
#include "ui_Avvio.h"
#include "ui_Clienti.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Fixed time given to env::FixClock, so every footer can be compared exactly with the "Stampa
// eseguita in data … alle ore 14:07:09" text the sheets expect.
const QDateTime kNow(QDate(2024, 3, 5), QTime(14, 7, 9));
const QString kQuestion = QStringLiteral(
    "L'esportazione della scheda in PDF è terminata con successo.\r\n\r\nSi vuole aprire il file?");
// The line breaks here are "\n\r\n\r", not the "\r\n\r\n" of kQuestion; comparisons are exact, so
// each text must keep its own order.
const QString kPrintFailed =
    QStringLiteral("Attenzione: la stampa non è andata a buon fine.\n\r\n\rSi consiglia di "
                   "controllare le impostazioni della stampante.");
const QString kPreviewFailed = QStringLiteral(
    "Attenzione: la visualizzazione dell'anteprima di stampa non è andata a buon fine.");

// Reaches the generated UI of the global card; valid only after openCard has opened frmClienti.
Ui::TfrmClienti *ui()
{
    return frmClienti->ui();
}

void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton);
}

// The clock is fixed before the card opens, so anything the card reads from it at open or print
// time already sees kNow.
void openCard(AppFixture &app)
{
    env::FixClock(kNow);
    openFromLauncher(app, frmAvvio->ui()->imgApp01, frmClienti);
}

void fill(const QString &surname, const QString &name)
{
    ui()->txtCognome->setText(surname);
    ui()->txtNome->setText(name);
}

QString pdfPath(AppFixture &app)
{
    return app.file(QStringLiteral("Cliente.pdf"));
}

// Writes a recorded document to dir + name and returns its extracted text, so a printed document
// can be compared with the PDF's text. dir must already end with a separator, because the two are
// joined without one.
QString textOf(const report::Document &doc, const QString &dir, const QString &name)
{
    const QString path = dir + name;
    report::SavePdf(doc, path);
    return pdftools::text(path);
}

} // namespace

class TestSchedaCliente : public QObject {
    Q_OBJECT
private slots:
    void pdfAnswers_data();
    void pdfAnswers();
    void secondCustomerReplacesTheFile();
    void pdfThatCannotBeWrittenIsNoSuccess();
    void emptyCardPreview();
    void printEndings_data();
    void printEndings();
    void previewPrintAndPdfAgree();
    void unsavedChangesPrintAsShown();
    void copiesToAPdfFile();
    void fullDisk_data();
    void fullDisk();
};

void TestSchedaCliente::pdfAnswers_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes opens the file") << true;
    QTest::newRow("no opens nothing") << false;
}

void TestSchedaCliente::pdfAnswers()
{
    QFETCH(bool, yes);
    AppFixture app;
    openCard(app);
    fill(QStringLiteral("Rossi"), QStringLiteral("Mario"));
    // One canned answer for the single question the export asks; true takes the "yes" branch that
    // opens the file.
    app.messages().questionAnswers = {yes};
    click(ui()->cmdPDF);

    QCOMPARE(app.messages().entries.size(), 1);
    QCOMPARE(app.messages().entries[0].kind, MessageKind::Question);
    QCOMPARE(app.messages().entries[0].text, kQuestion);
    if (yes) {
        QCOMPARE(app.shell().targets, QList<QUrl>{QUrl::fromLocalFile(pdfPath(app))});
    } else {
        QVERIFY(app.shell().targets.isEmpty());
    }
    // The file is written either way.
    const auto info = pdftools::info(pdfPath(app));
    // The info map holds the PDF tool's fields as strings: one page, a size starting with 595
    // points wide and labelled A4.
    QCOMPARE(info.value(QStringLiteral("Pages")), QStringLiteral("1"));
    QVERIFY(info.value(QStringLiteral("Page size")).startsWith(QStringLiteral("595")));
    QVERIFY(info.value(QStringLiteral("Page size")).contains(QStringLiteral("A4")));
    QCOMPARE(info.value(QStringLiteral("Title")), QStringLiteral("Scheda informativa"));
    QCOMPARE(info.value(QStringLiteral("Creator")), QStringLiteral("Brandolin Software"));
    const QString text = pdftools::text(pdfPath(app));
    QVERIFY(text.contains(QStringLiteral("SCHEDA ANAGRAFICA CLIENTE")));
    QVERIFY(text.contains(QStringLiteral("Rossi Mario")));
    QVERIFY(text.contains(QStringLiteral("Stampa eseguita in data 05/03/2024 alle ore 14:07:09")));
}

void TestSchedaCliente::secondCustomerReplacesTheFile()
{
    AppFixture app;
    openCard(app);
    // Two answers, one for each export's question; both decline, so the shell must end with no
    // targets.
    app.messages().questionAnswers = {false, false};
    fill(QStringLiteral("Rossi"), QStringLiteral("Mario"));
    click(ui()->cmdPDF);
    fill(QStringLiteral("Verdi"), QStringLiteral("Giuseppe"));
    click(ui()->cmdPDF);
    const QString text = pdftools::text(pdfPath(app));
    QVERIFY(text.contains(QStringLiteral("Verdi Giuseppe")));
    // Checks that the second export rewrites the file whole rather than appending: no trace of the
    // first surname may remain.
    QVERIFY(!text.contains(QStringLiteral("Rossi")));
    QCOMPARE(app.messages().entries.size(), 2);
    QVERIFY(app.shell().targets.isEmpty());
}

void TestSchedaCliente::pdfThatCannotBeWrittenIsNoSuccess()
{
    AppFixture app;
    openCard(app);
    // A known older file, so the final readAll shows that the failed export left it byte for byte.
    writeAll(pdfPath(app), "%PDF old sheet");
    fill(QStringLiteral("Rossi"), QStringLiteral("Mario"));
    // The folder is made read and execute only, so the export cannot create or replace Cliente.pdf
    // in it.
    QFile::setPermissions(app.folder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    click(ui()->cmdPDF);
    // Write access comes back before any check, so a failing QCOMPARE cannot return with the
    // folder still locked for later tests.
    QFile::setPermissions(app.folder(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(app.messages().entries.size(), 1);
    QCOMPARE(app.messages().entries[0].kind, MessageKind::Warning);
    QVERIFY(app.messages().entries[0].text.startsWith(QStringLiteral("Attenzione: ")));
    QVERIFY(app.messages().entries[0].text.contains(QStringLiteral("PDF")));
    QVERIFY(app.shell().targets.isEmpty());
    QCOMPARE(readAll(pdfPath(app)), QByteArray("%PDF old sheet"));
    QVERIFY(frmClienti->isVisible());
}

void TestSchedaCliente::emptyCardPreview()
{
    AppFixture app;
    openCard(app);
    click(ui()->cmdAnteprima);
    QCOMPARE(app.prints().previewed.size(), 1);
    const report::Document &doc = app.prints().previewed.first();
    QCOMPARE(doc.pages.size(), 1);
    // With both name fields empty, the name line keeps only the joining blank.
    QCOMPARE(doc.find(QStringLiteral("txtCampo01"))->text, QStringLiteral(" "));
    QCOMPARE(doc.find(QStringLiteral("txtCampo16"))->text, QStringLiteral("N.   -  Scadenza: "));
    QCOMPARE(doc.find(QStringLiteral("txtCalce"))->text,
             QStringLiteral("Stampa eseguita in data 05/03/2024 alle ore 14:07:09"));
    QVERIFY(app.messages().entries.isEmpty());
    QVERIFY(app.prints().printed.isEmpty());
}

void TestSchedaCliente::printEndings_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("fail");
    QTest::addColumn<int>("printed");
    QTest::addColumn<QString>("warning");
    // Columns: button clicked, print dialog answer, whether the printer or preview fails,
    // documents expected in the recorder, and the exact warning ("" for none).
    QTest::newRow("print") << "cmdStampa" << true << false << 1 << "";
    QTest::newRow("print dialog cancelled") << "cmdStampa" << false << false << 0 << "";
    QTest::newRow("printer fails") << "cmdStampa" << true << true << 0 << kPrintFailed;
    QTest::newRow("preview fails") << "cmdAnteprima" << true << true << 0 << kPreviewFailed;
}

void TestSchedaCliente::printEndings()
{
    QFETCH(QString, button);
    QFETCH(bool, answer);
    QFETCH(bool, fail);
    QFETCH(int, printed);
    QFETCH(QString, warning);
    AppFixture app;
    openCard(app);
    fill(QStringLiteral("Rossi"), QStringLiteral("Mario"));
    // A single answer serves the one print dialog; with answer false the print is cancelled
    // quietly, with 0 printed and no message.
    app.prints().answers = {answer};
    // Both failure switches take the same flag; each row's button decides which one actually comes
    // into play.
    app.prints().failPrint = fail;
    app.prints().failPreview = fail;
    // The button is looked up by object name from the data row, so the row's string must match a
    // QToolButton on the card.
    click(frmClienti->findChild<QToolButton *>(button));
    QCOMPARE(app.prints().printed.size(), printed);
    if (warning.isEmpty()) {
        QVERIFY(app.messages().entries.isEmpty());
    } else {
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Warning);
        QCOMPARE(app.messages().entries[0].text, warning);
    }
    QVERIFY(frmClienti->isVisible());
    QCOMPARE(ui()->txtCognome->text(), QStringLiteral("Rossi"));
}

// The preview's print, the card's print and the PDF give the same sheet.
void TestSchedaCliente::previewPrintAndPdfAgree()
{
    AppFixture app;
    openCard(app);
    fill(QStringLiteral("Rossi"), QStringLiteral("Mario"));
    ui()->txtCarta->setText(QStringLiteral("4111111111111111"));
    // The previews really show, so the callback below gets the preview window and can press its
    // print button.
    app.prints().showPreviews = true;
    int pages = 0;
    // Runs when the preview opens modally: it records the page count and prints from the preview,
    // which makes printed[0] the preview's sheet.
    whenModalOpens([&](QWidget *w) {
        auto *preview = qobject_cast<TPreviewWindow *>(w);
        QVERIFY(preview);
        pages = preview->pageCount();
        click(preview->findChild<QPushButton *>(QStringLiteral("btnStampa")));
    });
    click(ui()->cmdAnteprima);
    QCOMPARE(pages, 1);
    // The card's own print becomes printed[1]; the PDF export follows with its question declined.
    click(ui()->cmdStampa);
    app.messages().questionAnswers = {false};
    click(ui()->cmdPDF);
    QCOMPARE(app.prints().printed.size(), 2);
    const QString fromPdf = pdftools::text(pdfPath(app));
    QVERIFY(fromPdf.contains(QStringLiteral("N. 4111111111111111")));
    // Each recorded document is rendered to its own PDF in the fixture folder, so its text is
    // extracted the same way as Cliente.pdf and compared whole.
    QCOMPARE(textOf(app.prints().printed[0], app.folder(), QStringLiteral("anteprima.pdf")),
             fromPdf);
    QCOMPARE(textOf(app.prints().printed[1], app.folder(), QStringLiteral("stampa.pdf")), fromPdf);
}

void TestSchedaCliente::unsavedChangesPrintAsShown()
{
    AppFixture app;
    openCard(app);
    fill(QStringLiteral("Rossi"), QStringLiteral("Mario"));
    // Values are typed but never saved, so what is printed must come from the edits as they stand.
    ui()->txtProvRes->setEditText(QStringLiteral("RM"));
    ui()->txtComuneRes->setText(QStringLiteral("  Roma "));
    ui()->txtNote->setText(QStringLiteral("[Date] come scritto"));
    click(ui()->cmdStampa);
    QCOMPARE(app.prints().printed.size(), 1);
    const report::Document &doc = app.prints().printed.first();
    // The typed "  Roma " is trimmed before joining, and a blank separates it from the province:
    // "Roma" + " " + "RM".
    QCOMPARE(doc.find(QStringLiteral("txtCampo07"))->text, QStringLiteral("Roma RM"));
    QCOMPARE(doc.find(QStringLiteral("txtCampo24"))->text, QStringLiteral("[Date] come scritto"));
    // Printing must not save: the archive file is still absent afterwards.
    QVERIFY(!QFile::exists(app.file(QStringLiteral("Clienti.pro"))));
}

// The print dialog's copies reach a PDF file too.
void TestSchedaCliente::copiesToAPdfFile()
{
    AppFixture app;
    openCard(app);
    fill(QStringLiteral("Rossi"), QStringLiteral("Mario"));
    // Makes the fixture's print dialog choose file output at this path, so the copies end up as
    // pages of one PDF.
    app.prints().printToFile = app.file(QStringLiteral("stampa.pdf"));
    app.prints().copies = 2;
    click(ui()->cmdStampa);
    QVERIFY(app.messages().entries.isEmpty());
    // Two copies of a one-page sheet give two pages, and page 2's text must equal page 1's.
    QCOMPARE(pdftools::info(app.prints().printToFile).value(QStringLiteral("Pages")),
             QStringLiteral("2"));
    QCOMPARE(pdftools::text(app.prints().printToFile, 2),
             pdftools::text(app.prints().printToFile, 1));
    QVERIFY(pdftools::text(app.prints().printToFile, 2).contains(QStringLiteral("Rossi Mario")));
}

void TestSchedaCliente::fullDisk_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("file");
    QTest::newRow("print to a file") << "cmdStampa"
                                     << "stampa.pdf";
    QTest::newRow("Cliente.pdf") << "cmdPDF"
                                 << "Cliente.pdf";
}

// A sheet that could not be written on a full disk says so and leaves the earlier PDF.
void TestSchedaCliente::fullDisk()
{
    // button is the object name to click; file is the name the sheet is written under in the
    // fixture folder.
    QFETCH(QString, button);
    QFETCH(QString, file);
    AppFixture app;
    openCard(app);
    fill(QStringLiteral("Rossi"), QStringLiteral("Mario"));
    // A file set up to fail for lack of space; it is also given as printToFile, so the cmdStampa
    // row writes to it through the print dialog.
    FullDiskFile pdf(app.file(file));
    app.prints().printToFile = pdf.path();
    // The log goes to its own temporary folder, under the name logging::FileName gives, so only
    // this click's lines are read back.
    QTemporaryDir logFolder;
    const QString log = logFolder.filePath(logging::FileName());
    {
        // The log is installed only for this scope; leaving it before linesOf means the log is no
        // longer installed when it is read.
        InstalledLog installed(log);
        pdf.write([&] { click(frmClienti->findChild<QToolButton *>(button)); });
    }
    // Checks that the earlier content of the full-disk file is still there after the failed write.
    pdf.checkKept();
    const QStringList lines = InstalledLog::linesOf(log);
    // Exactly one log line, naming the card form, for the failed write.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].contains(QStringLiteral(": frmClienti: ")), qPrintable(lines[0]));
    QCOMPARE(app.messages().entries.size(), 1);
    QCOMPARE(app.messages().entries[0].kind, MessageKind::Warning);
    // The print path gives the fixed print warning; the PDF path's warning only has to name the
    // file.
    if (button == QLatin1String("cmdStampa"))
        QCOMPARE(app.messages().entries[0].text, kPrintFailed);
    else
        QVERIFY(app.messages().entries[0].text.contains(QStringLiteral("Cliente.pdf")));
    QVERIFY(app.shell().targets.isEmpty());
    QVERIFY(frmClienti->isVisible());
}

QTEST_MAIN(TestSchedaCliente)
#include "tst_scheda_cliente.moc"
