/*
 * Whole-file read and replace: a file that cannot be opened reads as empty bytes, and a failed
 * open or short write fails the running test.
 */
#include "support/Files.h"

#include <QFile>
#include <QTest>

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}
