#include "common/services/Printing.h"

#include "common/PreviewWindow.h"
#include "common/services/Messages.h"
#include "core/env/Environment.h"
#include "core/env/FileSystem.h"
#include "core/env/Log.h"
#include "core/report/ListReport.h"
#include "core/report/Renderer.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSvgRenderer>

#include <cups/cups.h>
#include <dlfcn.h>

#include <exception>

namespace printing {
namespace {
std::unique_ptr<PrintService> &slot()
{
    static std::unique_ptr<PrintService> s;
    return s;
}
} // namespace

PrintService &service()
{
    auto &s = slot();
    if (!s)
        s = std::make_unique<DialogPrintService>();
    return *s;
}

void install(std::unique_ptr<PrintService> s)
{
    slot() = std::move(s);
}

void preparePrinter(QPrinter &printer, const report::Document &doc)
{
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), doc.orientation, QMarginsF(),
                                      QPageLayout::Millimeter));
    printer.setFullPage(true);
    printer.setDocName(doc.name);
    printer.setCreator(doc.creator);
}

void renderTo(QPrinter &printer, const report::Document &doc, int copies)
{
    // The renderer places items from the paper's corner, whatever the dialog chose.
    printer.setFullPage(true);
    QPainter p;
    if (!p.begin(&printer))
        throw report::RenderError(QStringLiteral("cannot start printing"));
    try {
        report::DrawCopies(p, doc, copies, [&printer] { return printer.newPage(); });
    } catch (...) {
        p.end();
        throw;
    }
    if (!p.end())
        throw report::RenderError(QStringLiteral("cannot finish printing"));
}

namespace {

// CUPS takes the job after the painter has finished, and Qt drops its answer: a queue that
// rejects jobs or a scheduler that has gone away leaves its error behind as the last one.
// The CUPS library is looked up only here, never linked: loading it (and the libraries it
// loads) at start-up would delay the login. Qt's print support loads it for every job it
// hands to a queue; while it is not loaded, no queue has been asked anything.
QString CupsAnswer(const QPrinter &printer)
{
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return QString();
    void *cups = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!cups)
        return QString();
    using LastError = ipp_status_t (*)();
    using LastErrorString = const char *(*)();
    const auto lastError = reinterpret_cast<LastError>(dlsym(cups, "cupsLastError"));
    const auto lastErrorString =
        reinterpret_cast<LastErrorString>(dlsym(cups, "cupsLastErrorString"));
    QString answer;
    if (lastError && lastErrorString && lastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        answer = QString::fromLocal8Bit(lastErrorString());
    dlclose(cups);
    return answer;
}

// The window a print was asked from, as the log names it.
QString windowName(const QWidget *owner)
{
    return owner ? owner->window()->objectName() : QStringLiteral("(no window)");
}

JobCheck &jobCheck()
{
    static JobCheck check;
    return check;
}

} // namespace

void setJobCheck(JobCheck check)
{
    jobCheck() = std::move(check);
}

void submitJob(QPrinter &printer, const report::Document &doc)
{
    // An output that makes the copies itself (a CUPS queue) gets one copy and the count.
    const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    if (copies > 1)
        printer.setCopyCount(1);
    renderTo(printer, doc, copies);
    if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
        throw report::RenderError(QStringLiteral("the printer refused the job"));
    const JobCheck &check = jobCheck();
    const QString refused = check ? check(printer) : CupsAnswer(printer);
    if (!refused.isEmpty())
        throw report::RenderError(QStringLiteral("the print system refused the job: ") + refused);
}

void printOn(QPrinter &printer, const report::Document &doc)
{
    const QString file = printer.outputFileName();
    if (file.isEmpty()) {
        submitJob(printer, doc);
        return;
    }
    // Qt would write the file in place, truncated first and with no word of a full disk: the
    // PDF is made here and replaces the old file only once it is whole. A device or a pipe
    // chosen as the file is no PDF file, and is never replaced by one.
    const QFileInfo target(file);
    if (target.exists() && !target.isFile())
        throw FileError(QStringLiteral("%1 is not a file").arg(file));
    // A print to a file is still the print job: its PDF is titled with the job's document name,
    // as a printer's queue shows it, not with the page's heading.
    report::Document job = doc;
    job.title = printer.docName().isEmpty() ? doc.name : printer.docName();
    report::SavePdf(job, file, printer.copyCount());
}

void showPreview(QWidget *owner, const report::Document &doc)
{
    TPreviewWindow window(owner, doc);
    if (!window.prepare())
        throw report::RenderError(QStringLiteral("cannot draw the preview: ") + window.failure());
    window.exec();
}

report::ControlText ControlTexts(const QWidget *window)
{
    return [window](const QString &name) -> QString {
        const QWidget *w = window->findChild<QWidget *>(name);
        if (const auto *edit = qobject_cast<const QLineEdit *>(w))
            return edit->text();
        if (const auto *combo = qobject_cast<const QComboBox *>(w))
            return combo->currentText();
        if (const auto *label = qobject_cast<const QLabel *>(w))
            return label->text();
        return QString();
    };
}

QImage SheetLogo()
{
    // Drawn once, at 300 dpi for its 17 x 13 mm box.
    static const QImage logo = [] {
        QSvgRenderer svg(QStringLiteral(":/img/logo.svg"));
        QSize size = svg.defaultSize();
        size.scale(QSize(201, 154), Qt::KeepAspectRatio);
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        svg.render(&p);
        return image;
    }();
    return logo;
}

QString PrintFailed()
{
    return QStringLiteral("Attenzione: la stampa non è andata a buon fine.\n\r\n\rSi consiglia "
                          "di controllare le impostazioni della stampante.");
}

QString PreviewFailed()
{
    return QStringLiteral(
        "Attenzione: la visualizzazione dell'anteprima di stampa non è andata a buon fine.");
}

QString DocumentPrintFailed()
{
    return QStringLiteral("Attenzione: la stampa del documento non è andata a buon fine."
                          "\n\r\n\rSi consiglia di ridurre le dimensioni della foto.");
}

QString DocumentPreviewFailed()
{
    return QStringLiteral("Attenzione: la visualizzazione dell'anteprima di stampa del documento "
                          "non è andata a buon fine.\n\r\n\rSi consiglia di ridurre le "
                          "dimensioni della foto.");
}

bool printDocument(QWidget *owner, const std::function<report::Document()> &build,
                   const QString &failure)
{
    try {
        return service().print(owner, build());
    } catch (...) {
        logging::logFailure(windowName(owner) + QStringLiteral(": printing"));
    }
    msg::Warning(failure);
    return false;
}

bool previewDocument(QWidget *owner, const std::function<report::Document()> &build,
                     const QString &failure)
{
    try {
        service().preview(owner, build());
        return true;
    } catch (...) {
        logging::logFailure(windowName(owner) + QStringLiteral(": showing the print preview"));
    }
    msg::Warning(failure);
    return false;
}

report::Document sheetOf(const QWidget *card, SheetLayout layout)
{
    return layout(ControlTexts(card), env::Now(), SheetLogo());
}

bool printSheet(QWidget *card, SheetLayout layout)
{
    return printDocument(
        card, [card, layout] { return sheetOf(card, layout); }, PrintFailed());
}

bool previewSheet(QWidget *card, SheetLayout layout)
{
    return previewDocument(
        card, [card, layout] { return sheetOf(card, layout); }, PreviewFailed());
}

bool exportPdf(QWidget *owner, const std::function<report::Document()> &build, const QString &path,
               const QString &failure)
{
    try {
        report::SavePdf(build(), path);
        return true;
    } catch (...) {
        logging::logFailure(windowName(owner) + QStringLiteral(": saving the PDF ") + path);
    }
    msg::Warning(failure);
    return false;
}

void printListReport(QWidget *owner, const QString &title, const QStringList &lines)
{
    printDocument(
        owner, [&] { return report::ListReport(title, lines, env::Today()); }, PrintFailed());
}

} // namespace printing

bool DialogPrintService::print(QWidget *owner, const report::Document &doc)
{
    QPrinter printer(QPrinter::HighResolution);
    printing::preparePrinter(printer, doc);
    QPrintDialog dialog(&printer, owner);
    dialog.setWindowTitle(QStringLiteral(" Stampa"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    printing::printOn(printer, doc);
    return true;
}

void DialogPrintService::preview(QWidget *owner, const report::Document &doc)
{
    printing::showPreview(owner, doc);
}
