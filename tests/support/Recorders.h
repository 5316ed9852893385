#pragma once

#include "common/services/FileDialogs.h"
#include "common/services/Messages.h"
#include "common/services/Printing.h"
#include "common/services/Shell.h"
#include "core/report/Document.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// Stand-ins for the message boxes, the desktop and the file choosers: they record what the
// program asked and answer as the test scripted.
class MessageRecorder : public MessageService {
public:
    struct Entry {
        MessageKind kind;
        QString text;
    };
    bool show(MessageKind kind, const QString &text) override;

    QList<Entry> entries;
    QList<bool> questionAnswers; // consumed in order; Yes when none is left
    QList<bool> warningAnswers;  // OK (true) or Annulla, consumed in order; OK when none is left
    // Runs while a box is "open" (e.g. to check a timer paused).
    std::function<void(const Entry &)> onShow;
};

class ShellRecorder : public ShellService {
public:
    QString open(const QUrl &url) override
    {
        targets << url;
        return answer;
    }
    QList<QUrl> targets;
    QString answer; // the desktop's answer to every target; empty: it took them
};

class FileDialogRecorder : public FileDialogService {
public:
    QString openFile(QWidget *, const QString &caption, const QString &filter) override;
    QString saveFile(QWidget *, const QString &caption, const QString &filter,
                     const QString &suggestedName) override;
    QStringList openAnswers, saveAnswers; // consumed in order; empty (cancel) when none left
    QStringList captions, filters;
};

// Stands in for the print dialog and the preview: answers print or cancel as scripted and keeps
// every document printed or previewed. With `printToFile` or `printerSpool` set, a print goes on
// through the program's own printing as after the real dialog.
class PrintRecorder : public PrintService {
public:
    bool print(QWidget *owner, const report::Document &doc) override;
    void preview(QWidget *owner, const report::Document &doc) override;

    QList<report::Document> printed, previewed;
    QList<bool> answers; // print (true) or cancel (false), consumed in order; print when none left
    int dialogs = 0;     // print dialogs asked for
    bool failPrint = false;    // the printer fails after the dialog was answered
    bool failPreview = false;  // the preview cannot be drawn
    bool showPreviews = false; // runs the real preview window (tests drive it with whenModalOpens)
    // The dialog answered "print to file" with this file name.
    QString printToFile;
    // The dialog answered a printer: the job is drawn into this file as into a printer's spool,
    // and the print system's answer is whatever printing::setJobCheck put in place.
    QString printerSpool;
    int copies = 1; // the copies asked for in the dialog
};

// Installs the four recorders for the lifetime of the object and restores the real services.
class RecordedServices {
public:
    RecordedServices();
    ~RecordedServices();
    MessageRecorder *messages;
    ShellRecorder *shell;
    FileDialogRecorder *files;
    PrintRecorder *prints;
};

char *toString(const MessageKind &k);

class QWidget;
// Types text key by key as the desk would, accented and non-Latin characters included
// (QTest::keyClicks takes only ASCII).
void typeText(QWidget *w, const QString &text);
