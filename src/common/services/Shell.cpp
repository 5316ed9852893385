#include "common/services/Shell.h"

#include "core/env/FileIo.h"
#include "core/env/Log.h"
#include "core/text/Text.h"

#include <QDesktopServices>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>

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

namespace {
void logUnopened(const QUrl &url, const QString &answer)
{
    logging::logFailure(QStringLiteral("opening ") + url.toDisplayString(QUrl::PreferLocalFile),
                        std::runtime_error(answer.toStdString()));
}

// The desktop's opener on Linux, which Qt too would start. Qt starts it and lets it go, so it
// counts as opened even where xdg-open then finds no program for the file (no PDF viewer): run
// here, its exit and its own words come back, and only a failure leaves the line.
bool openThroughXdgOpen(const QUrl &url)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return false;
    auto *process = new QProcess;
    // Its answer goes to a file, not a pipe: without a desktop xdg-open waits on the program it
    // started, which inherits the answer's channel and must not lose it when the desk closes
    // Velarion first.
    auto *answer = new QTemporaryFile(process);
    if (!answer->open()) {
        delete process;
        return false;
    }
    process->setProgram(opener);
    process->setArguments(
        {url.isLocalFile() ? url.toLocalFile() : QString::fromLatin1(url.toEncoded())});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(answer->fileName());
    const auto done = [process, answer, url](const QString &failure) {
        if (!failure.isEmpty()) {
            answer->seek(0);
            const QString said = QString::fromLocal8Bit(answer->readAll()).simplified();
            logUnopened(url, said.isEmpty() ? failure : failure + QStringLiteral(": ") + said);
        }
        process->deleteLater();
    };
    QObject::connect(
        process, &QProcess::finished, process, [done](int code, QProcess::ExitStatus status) {
            if (status != QProcess::NormalExit)
                done(QStringLiteral("xdg-open stopped"));
            else
                done(code ? QStringLiteral("xdg-open answered %1").arg(code) : QString());
        });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [done, process](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart)
                             done(process->errorString());
                     });
    process->start();
    return true;
}
} // namespace

void TMisc::Open(const QUrl &url)
{
    const QString answer = shell::service().open(url);
    if (!answer.isEmpty())
        logUnopened(url, answer);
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
    if (openThroughXdgOpen(url) || QDesktopServices::openUrl(url))
        return {};
    if (url.isLocalFile())
        return QStringLiteral("no program is set to open files of type ") +
               QMimeDatabase().mimeTypeForFile(url.toLocalFile()).name();
    return QStringLiteral("no program is set to open %1 links").arg(url.scheme());
}
