#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

// Whole files read and written the plain way, to set up what the program finds and to check
// what it left.
namespace testfiles {

// The file's bytes; empty when it cannot be read.
inline QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the file's bytes; false when that failed.
inline bool write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// How many of this process's descriptors are open on `path`, removed from its folder or not.
inline int openDescriptorsOn(const QString &path)
{
    int count = 0;
    const QString self = QStringLiteral("/proc/self/fd");
    for (const QString &fd :
         QDir(self).entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        const QString target = QFile::symLinkTarget(self + u'/' + fd);
        if (target == path || target == path + QStringLiteral(" (deleted)"))
            ++count;
    }
    return count;
}

} // namespace testfiles
