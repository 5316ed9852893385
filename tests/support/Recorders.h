#pragma once

#include "common/services/FileDialogs.h"
#include "common/services/Messages.h"
#include "common/services/Shell.h"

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
    // Runs while a box is "open" (e.g. to check a timer paused).
    std::function<void(const Entry &)> onShow;
};

class ShellRecorder : public ShellService {
public:
    void open(const QUrl &url) override { targets << url; }
    QList<QUrl> targets;
};

class FileDialogRecorder : public FileDialogService {
public:
    QString openFile(QWidget *, const QString &caption, const QString &filter) override;
    QString saveFile(QWidget *, const QString &caption, const QString &filter,
                     const QString &suggestedName) override;
    QStringList openAnswers, saveAnswers; // consumed in order; empty (cancel) when none left
    QStringList captions, filters;
};

// Installs the three recorders for the lifetime of the object and restores the real services.
class RecordedServices {
public:
    RecordedServices();
    ~RecordedServices();
    MessageRecorder *messages;
    ShellRecorder *shell;
    FileDialogRecorder *files;
};

char *toString(const MessageKind &k);

class QWidget;
// Types text key by key as the desk would, accented and non-Latin characters included
// (QTest::keyClicks takes only ASCII).
void typeText(QWidget *w, const QString &text);
