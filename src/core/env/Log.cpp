#include "core/env/Log.h"

#include "core/env/FileIo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace logging {

Q_LOGGING_CATEGORY(failures, "velarion.failures")

namespace {

struct LogState {
    std::mutex mutex;
    int fd = -1;
    QByteArray path; // as the system spells it
    qint64 bound = kBound;
    std::atomic<QtMessageHandler> previous = nullptr;
    bool installed = false;
};

// Never destroyed: a message may still come while static objects are being torn down.
LogState &state()
{
    static LogState *const s = new LogState;
    return *s;
}

int openLog(const QByteArray &path)
{
    // Not blocking: a pipe or a device put there in place of the file must never hold up the
    // operation whose failure is being reported.
    return fileio::open(path, O_WRONLY | O_APPEND | O_CREAT, fileio::NoBlock, 0644);
}

void reopen(LogState &s)
{
    const int fd = openLog(s.path);
    ::close(s.fd);
    s.fd = fd;
}

// Keeps the log within its bound before a line of `adding` bytes goes in.
void makeRoom(LogState &s, qint64 adding)
{
    struct stat open = {};
    if (::fstat(s.fd, &open) != 0 || !S_ISREG(open.st_mode) || open.st_size + adding <= s.bound)
        return;
    // Another copy of the program sharing the folder may have moved the full file away
    // already: the name then holds a new file, which this copy joins.
    struct stat named = {};
    if (::stat(s.path.constData(), &named) != 0 || named.st_dev != open.st_dev ||
        named.st_ino != open.st_ino) {
        reopen(s);
        return;
    }
    const QByteArray older = s.path + ".1";
    if (::rename(s.path.constData(), older.constData()) == 0) {
        reopen(s);
        return;
    }
    // A folder that has turned read-only keeps the name where it is: the file starts over,
    // so that it stays within its bound and the newest lines, those of the report, are kept.
    // Should even that be refused, the file is let go rather than grown past its bound.
    if (::ftruncate(s.fd, 0) != 0) {
        ::close(s.fd);
        s.fd = -1;
    }
}

const char *typeName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "critical";
    case QtFatalMsg:
        return "fatal";
    }
    return "message";
}

QByteArray lineOf(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    QString text = message;
    // One failure, one line: a break inside a detail would cut it in two.
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    return QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toUtf8() + " [" +
           QByteArray::number(QCoreApplication::applicationPid()) + "] " +
           QByteArray(context.category ? context.category : "default") + ' ' + typeName(type) +
           ": " + text.toUtf8() + '\n';
}

bool isOurs(const QMessageLogContext &context)
{
    return context.category && qstrncmp(context.category, "velarion.", 9) == 0;
}

void writeLine(const QByteArray &line)
{
    LogState &s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    if (s.fd < 0)
        return;
    makeRoom(s, line.size());
    if (s.fd < 0)
        return;
    // Never synced: a line the system refuses (a full disk) is lost, and the operation goes
    // on. A line in one write, which the append puts down whole.
    fileio::writeAll(s.fd, line.constData(), line.size());
}

void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Before the previous handler: for a fatal message, that one ends the program.
    try {
        if (isOurs(context))
            writeLine(lineOf(type, context, message));
    } catch (...) {
    }
    if (const QtMessageHandler previous = state().previous)
        previous(type, context, message);
}

void logLine(const QString &context, const char *detail) noexcept
{
    try {
        qCWarning(failures).noquote() << context + QStringLiteral(": ") + QString::fromUtf8(detail);
    } catch (...) {
    }
}

} // namespace

QString FileName()
{
    return QStringLiteral("velarion.log");
}

void install(const QString &path, qint64 bound)
{
    uninstall();
    LogState &s = state();
    {
        const std::lock_guard<std::mutex> lock(s.mutex);
        s.path = QFile::encodeName(path);
        s.bound = bound;
        s.fd = openLog(s.path);
        s.installed = true;
    }
    // Read by the handler without the lock, so that stderr never waits on the file.
    s.previous = qInstallMessageHandler(handler);
}

void uninstall()
{
    LogState &s = state();
    if (!s.installed)
        return;
    qInstallMessageHandler(s.previous);
    const std::lock_guard<std::mutex> lock(s.mutex);
    if (s.fd >= 0)
        ::close(s.fd);
    s.fd = -1;
    s.previous = nullptr;
    s.installed = false;
}

void logFailure(const QString &context, const std::exception &error) noexcept
{
    logLine(context, error.what());
}

void logFailure(const QString &context) noexcept
{
    const std::exception_ptr current = std::current_exception();
    if (!current) {
        logLine(context, "a failure with no exception");
        return;
    }
    try {
        std::rethrow_exception(current);
    } catch (const std::exception &e) {
        logLine(context, e.what());
    } catch (...) {
        logLine(context, "a failure that names no cause");
    }
}

} // namespace logging
