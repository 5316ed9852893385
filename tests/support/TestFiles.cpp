/*
 * Writes and reads whole fixture files for tests, and takes away or gives back a file's write
 * permission bits.
 */
#include "support/TestFiles.h"

#include <QFile>
#include <QTest>

void writeTestFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A short write counts as a failure just like a failed open, and the current test is failed
    // with the path in the message.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        QFAIL(qPrintable(QStringLiteral("cannot write the fixture %1").arg(path)));
}

QByteArray readTestFile(const QString &path)
{
    QFile f(path);
    // An unreadable file yields the marker "<missing>" instead of empty bytes, so a comparison
    // with an empty expected file still fails.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void setReadOnly(const QString &path, bool readOnly)
{
    QFile::Permissions p = QFile::permissions(path);
    if (readOnly)
        p &= ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther);
    else
        p |= QFile::WriteOwner | QFile::WriteUser;
    QFile::setPermissions(path, p);
}
