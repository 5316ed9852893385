#pragma once

#include <QLoggingCategory>
#include <QString>

#include <exception>

// The trace a failure leaves for whoever reads a desk's report. The desk sees the program's
// fixed message; the log keeps what the message cannot say: which file, which step, what the
// system answered. Lines go through Qt's logging, so they reach stderr as any message does,
// and, once the log is installed, a small file in the program folder too.
namespace logging {

Q_DECLARE_LOGGING_CATEGORY(failures)

// The log file's name in the program folder.
QString FileName();

// Past this size the log is moved to FileName() + ".1" (replacing the one before) and a new
// one begun, so the two never hold much more than twice this.
inline constexpr qint64 kBound = 256 * 1024;

// Opens the log at path once, for appending, and sends every message of the program's own
// categories there as one line, before handing each message on to the handler that was there
// already (stderr, or a test's). Opened once, the file keeps taking lines when its folder
// later turns read-only; a file that cannot be opened leaves stderr alone. Installing again
// first undoes the previous install.
void install(const QString &path, qint64 bound = kBound);
// Closes the file and gives the previous handler back.
void uninstall();

// Logs a failure that a handler caught and answered with its own message. `context` says
// where: the window and what it was doing. Never throws and never syncs the file: the
// operation it reports has failed already and must not fail again here.
void logFailure(const QString &context, const std::exception &error) noexcept;
// The same inside a catch of anything: the detail is that of the exception being handled.
void logFailure(const QString &context) noexcept;

} // namespace logging
