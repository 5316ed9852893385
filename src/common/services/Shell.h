#pragma once

#include <QString>
#include <QUrl>

#include <memory>

// Hands a web address, a "mailto:" link or a file to the desktop. The result is not reported:
// a missing file or a missing mail program gives no message from the program.
class ShellService {
public:
    virtual ~ShellService() = default;
    virtual void open(const QUrl &url) = 0;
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
    void open(const QUrl &url) override;
};
