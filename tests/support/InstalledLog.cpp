/*
 * Installs the program log over a recording message handler. The recorded list is one static
 * shared by every instance and cleared by each constructor, and the destructor removes the log
 * before restoring the outer handler.
 */
#include "support/InstalledLog.h"

#include "support/Files.h"

namespace {

QStringList &recorded()
{
    static QStringList messages;
    return messages;
}

void record(QtMsgType, const QMessageLogContext &, const QString &message)
{
    recorded() << message;
}

} // namespace

InstalledLog::InstalledLog(const QString &path, qint64 bound)
{
    recorded().clear();
    m_outer = qInstallMessageHandler(record);
    logging::install(path, bound);
}

InstalledLog::~InstalledLog()
{
    logging::uninstall();
    qInstallMessageHandler(m_outer);
}

const QStringList &InstalledLog::passedOn()
{
    return recorded();
}

QStringList InstalledLog::linesOf(const QString &path)
{
    QStringList lines = QString::fromUtf8(readAll(path)).split(u'\n');
    // Drops the empty piece after the final newline: "a\nb\n" gives two lines, and an empty file
    // gives none.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}
