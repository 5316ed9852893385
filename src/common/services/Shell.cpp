#include "common/services/Shell.h"

#include "core/env/FileIo.h"
#include "core/env/Log.h"
#include "core/text/Text.h"

#include <QDesktopServices>
#include <QFile>
#include <QMimeDatabase>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>

namespace shell {
namespace {
std::unique_ptr<ShellService> &slot()
{
    static std::unique_ptr<ShellService> s;
    return s;
}
} // namespace

ShellService &service()
{
    auto &s = slot();
    if (!s)
        s = std::make_unique<DesktopShellService>();
    return *s;
}

void install(std::unique_ptr<ShellService> s)
{
    slot() = std::move(s);
}

QUrl targetUrl(const QString &target)
{
    QString t = text::Trim(target);
    if (t.size() >= 2 && t.startsWith(u'"') && t.endsWith(u'"'))
        t = t.mid(1, t.size() - 2);
    if (t.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        return QUrl(t, QUrl::TolerantMode);
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+://"));
    if (scheme.match(t).hasMatch())
        return QUrl(t, QUrl::TolerantMode);
    if (t.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return QUrl(QStringLiteral("https://") + t, QUrl::TolerantMode);
    return QUrl::fromLocalFile(t);
}
} // namespace shell

void TMisc::Open(const QString &target)
{
    Open(shell::targetUrl(target));
}

void TMisc::Open(const QUrl &url)
{
    const QString answer = shell::service().open(url);
    if (!answer.isEmpty())
        logging::logFailure(QStringLiteral("opening ") + url.toDisplayString(QUrl::PreferLocalFile),
                            std::runtime_error(answer.toStdString()));
}

QString DesktopShellService::open(const QUrl &url)
{
    if (url.isLocalFile()) {
        // Opened and let go at once, without waiting on a pipe: a folder is a target too.
        const int fd =
            fileio::open(QFile::encodeName(url.toLocalFile()), O_RDONLY, fileio::NoBlock);
        if (fd < 0)
            return qt_error_string(errno);
        fileio::close(fd);
    }
    if (QDesktopServices::openUrl(url))
        return {};
    if (url.isLocalFile())
        return QStringLiteral("no program is set to open files of type ") +
               QMimeDatabase().mimeTypeForFile(url.toLocalFile()).name();
    return QStringLiteral("no program is set to open %1 links").arg(url.scheme());
}
