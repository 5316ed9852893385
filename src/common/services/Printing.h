#pragma once

#include "core/report/Sheets.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

// Where documents leave the program: the print dialog and the printer, and the preview. Tests
// replace the service with a recorder that answers the print dialog and keeps the documents.
class PrintService {
public:
    virtual ~PrintService() = default;
    // Asks for printer and copies, then prints. False when the user cancelled the dialog,
    // which is no failure. Throws report::RenderError when printing failed.
    virtual bool print(QWidget *owner, const report::Document &doc) = 0;
    // Shows the document in the modal preview window. Throws report::RenderError when the
    // pages could not be drawn.
    virtual void preview(QWidget *owner, const report::Document &doc) = 0;
};

namespace printing {

PrintService &service();
void install(std::unique_ptr<PrintService> s); // nullptr restores the real dialogs

// Sets the printer to the document's paper and orientation, running full-page.
void preparePrinter(QPrinter &printer, const report::Document &doc);
// Draws every page onto a prepared printer, `copies` times over. Throws report::RenderError.
void renderTo(QPrinter &printer, const report::Document &doc, int copies = 1);

// Prints the document as the print dialog left the printer: to the file it chose or on the
// printer, with the copies it asked for (drawn here, collated, where the output does not make
// them). A file replaces the old one only once it is whole; on a printer, a job the print
// system refused is a failure too. Throws report::RenderError or FileError.
void printOn(QPrinter &printer, const report::Document &doc);
// The printer's side of printOn: draws the job on the printer and asks the print system
// whether it took it.
void submitJob(QPrinter &printer, const report::Document &doc);

// The print system's answer about the job just handed to it: empty when it took the job, else
// why it did not. Tests put their own answer in place of the print system's.
using JobCheck = std::function<QString(const QPrinter &)>;
void setJobCheck(JobCheck check); // nullptr restores the print system's own answer
// The real preview window, run modally. Throws report::RenderError before showing anything
// when the pages could not be drawn.
void showPreview(QWidget *owner, const report::Document &doc);

// The warnings of a print or preview that failed.
QString PrintFailed();           // sheets and lists
QString PreviewFailed();         // sheets
QString DocumentPrintFailed();   // document dialogs (vehicle, contract, planner)
QString DocumentPreviewFailed(); // document dialogs

// A window's controls read by name, as a sheet asks for them: an edit's or a combo's text, a
// label's text; a name the window does not have reads as empty.
report::ControlText ControlTexts(const QWidget *window);
// The picture at the top left of the record sheets.
QImage SheetLogo();

// A record sheet's layout: the card's controls, the moment of printing and the logo.
using SheetLayout = report::Document (*)(const report::ControlText &, const QDateTime &,
                                         const QImage &);
// The card's sheet as the card shows it now, saved or not.
report::Document sheetOf(const QWidget *card, SheetLayout layout);
// A card's sheet printed through the print dialog or previewed; a failure shows the print or
// the preview warning. Never throws.
bool printSheet(QWidget *card, SheetLayout layout);
bool previewSheet(QWidget *card, SheetLayout layout);

// The endings of a sheet: build the document, then print it through the print dialog or show
// its preview. Any failure, building included, shows `failure` as a warning; cancelling the
// print dialog shows nothing. Never throws. True when the document was printed or shown.
bool printDocument(QWidget *owner, const std::function<report::Document()> &build,
                   const QString &failure);
bool previewDocument(QWidget *owner, const std::function<report::Document()> &build,
                     const QString &failure);

// Writes the document as a PDF file, which replaces `path` only once it is whole. Any failure
// shows `failure` as a warning and leaves the old file as it was. Never throws. True when
// written.
bool exportPdf(QWidget *owner, const std::function<report::Document()> &build, const QString &path,
               const QString &failure);

// Builds the list report from title and lines, asks the print dialog (cancel: nothing),
// prints; a failure shows the print warning. Never throws.
void printListReport(QWidget *owner, const QString &title, const QStringList &lines);

} // namespace printing

// The print dialog in front of the system's printers, and the preview window.
class DialogPrintService : public PrintService {
public:
    bool print(QWidget *owner, const report::Document &doc) override;
    void preview(QWidget *owner, const report::Document &doc) override;
};
