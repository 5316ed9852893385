#include "support/Recorders.h"

#include "core/report/Document.h"

#include <QPrinter>
#include <QTest>

bool MessageRecorder::show(MessageKind kind, const QString &text)
{
    // The entry is recorded before onShow runs, so the callback sees it, and before any answer is
    // taken.
    entries.append({kind, text});
    if (onShow)
        onShow(entries.last());
    // Warnings and questions draw from separate scripts. Every other kind simply returns true.
    if (kind == MessageKind::Warning)
        return warningAnswers.isEmpty() ? true : warningAnswers.takeFirst();
    if (kind != MessageKind::Question)
        return true;
    return questionAnswers.isEmpty() ? true : questionAnswers.takeFirst();
}

QString FileDialogRecorder::openFile(QWidget *, const QString &caption, const QString &filter)
{
    captions << caption;
    filters << filter;
    return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
}

QString FileDialogRecorder::saveFile(QWidget *, const QString &caption, const QString &filter,
                                     const QString &)
{
    captions << caption;
    filters << filter;
    return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
}

bool PrintRecorder::print(QWidget *, const report::Document &doc)
{
    ++dialogs;
    // A scripted false is a cancelled dialog: nothing is drawn and nothing is added to printed,
    // although dialogs was already counted.
    if (!answers.isEmpty() && !answers.takeFirst())
        return false;
    // Thrown after the dialog has been answered but before the document is recorded.
    if (failPrint)
        throw report::RenderError(QStringLiteral("recorded printer failure"));
    // With neither file name set, the document is only recorded, never drawn. When both are set,
    // printToFile wins.
    if (!printToFile.isEmpty() || !printerSpool.isEmpty()) {
        QPrinter printer(QPrinter::HighResolution);
        printing::preparePrinter(printer, doc);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setCopyCount(copies);
        if (!printToFile.isEmpty()) {
            printer.setOutputFileName(printToFile);
            printing::printOn(printer, doc);
        } else {
            // Qt's PDF engine writes the spool file a CUPS queue would be handed.
            printer.setOutputFileName(printerSpool);
            // The job goes through submitJob, not printOn, so the check installed by
            // printing::setJobCheck decides how the print ends.
            printing::submitJob(printer, doc);
        }
    }
    printed.append(doc);
    return true;
}

void PrintRecorder::preview(QWidget *owner, const report::Document &doc)
{
    // Thrown before recording, so a failed preview leaves previewed unchanged.
    if (failPreview)
        throw report::RenderError(QStringLiteral("recorded preview failure"));
    previewed.append(doc);
    if (showPreviews)
        printing::showPreview(owner, doc);
}

RecordedServices::RecordedServices()
{
    // The raw pointers are taken before ownership moves into each install call, so the members
    // stay valid while the recorders are installed.
    auto m = std::make_unique<MessageRecorder>();
    auto s = std::make_unique<ShellRecorder>();
    auto f = std::make_unique<FileDialogRecorder>();
    auto p = std::make_unique<PrintRecorder>();
    messages = m.get();
    shell = s.get();
    files = f.get();
    prints = p.get();
    msg::install(std::move(m));
    shell::install(std::move(s));
    filedialogs::install(std::move(f));
    printing::install(std::move(p));
}

RecordedServices::~RecordedServices()
{
    // Each registry gets nullptr in place of its recorder. After this the four member pointers
    // must not be used.
    msg::install(nullptr);
    shell::install(nullptr);
    filedialogs::install(nullptr);
    printing::install(nullptr);
}

char *toString(const MessageKind &k)
{
    // Indexed by the enum's integer value, so this array must follow MessageKind's declared order.
    // The name is copied with qstrdup because QTest frees the string toString returns.
    static const char *names[] = {"Warning", "Error", "Information", "Question", "Plain"};
    return qstrdup(names[int(k)]);
}

void typeText(QWidget *w, const QString &text)
{
    for (QChar c : text) {
        // Printable ASCII goes through keyClick, which maps it to a key code. Any other character,
        // such as "è", is sent as a press and a release of Key_unknown carrying the character as
        // event text, which text widgets insert.
        if (c.unicode() >= 32 && c.unicode() < 127) {
            QTest::keyClick(w, char(c.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}
