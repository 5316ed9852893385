/*
 * Reads and replaces whole files for byte comparisons; read gives empty bytes on any open failure,
 * and write fails the running test.
 */
#include "support/FileBytes.h"

#include <QFile>
#include <QTest>

namespace filebytes {

QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

} // namespace filebytes
