#pragma once

#include <QString>
#include <QUrl>

#include <memory>

// Hands a web address, a "mailto:" link or a file to the desktop. The desk is told nothing of
// what comes of it: a missing file or a missing mail program gives no message from the program.
// What the desktop could not open leaves a line in the log, with the desktop's answer, so that
// whoever reads a desk's report can tell why nothing opened.
class ShellService {
public:
    virtual ~ShellService() = default;
    // Empty when the desktop took the target; otherwise why it could not, as the log says it.
    virtual QString open(const QUrl &url) = 0;
};

namespace shell {
ShellService &service();
void install(std::unique_ptr<ShellService> s); // nullptr restores the desktop
// The URL a target stands for: quotes around it are dropped, a path becomes a file URL.
QUrl targetUrl(const QString &target);
} // namespace shell

class TMisc {
public:
    static void Open(const QString &target);
    // An address built as a URL goes to the desktop as it is, never through quoted text.
    static void Open(const QUrl &url);
};

class DesktopShellService : public ShellService {
public:
    // A file the system cannot reach is not handed on, and its answer is the system's (no such
    // file, permission denied); the desktop refusing a target means that no program is set
    // to open that kind of file or link. Where xdg-open opens it, what xdg-open answers comes
    // later: a failure (no program for the file) is logged when it ends.
    QString open(const QUrl &url) override;
};
