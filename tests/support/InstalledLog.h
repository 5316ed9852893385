#pragma once

#include "core/env/Log.h"

#include <QString>
#include <QStringList>

// The program's log installed at path for the length of a test, over a handler that records
// what the log hands on (stderr in the program); everything is put back after it, whatever the
// test did.
class InstalledLog {
public:
    explicit InstalledLog(const QString &path, qint64 bound = logging::kBound);
    ~InstalledLog();
    InstalledLog(const InstalledLog &) = delete;
    InstalledLog &operator=(const InstalledLog &) = delete;

    // The messages handed on, in order.
    static const QStringList &passedOn();
    // The lines of a log file, without their ends.
    static QStringList linesOf(const QString &path);

private:
    QtMessageHandler m_outer;
};
