/*
 * Writes an earlier PDF, runs a print with file growth capped, then checks that the file and its
 * folder's listing are unchanged.
 */
#include "support/FullDisk.h"

#include "support/FileSizeLimit.h"
#include "support/Files.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace {

QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

FullDiskFile::FullDiskFile(const QString &path) : m_path(path)
{
    // Any earlier PDF will do; it only has to come back byte for byte.
    m_old = QByteArray("%PDF-1.4\n% earlier sheet\n") + QByteArray(4000, 'x') + "\n%%EOF\n";
    writeAll(m_path, m_old);
    m_before = namesIn(QFileInfo(m_path).absolutePath());
}

void FullDiskFile::write(const std::function<void()> &print) const
{
    // The 300-byte cap is far below the 4000-plus bytes of the earlier PDF; if the limit cannot be
    // set, the test stops before printing.
    FileSizeLimit full(300);
    QVERIFY(full.active());
    print();
}

void FullDiskFile::checkKept() const
{
    QCOMPARE(readAll(m_path), m_old);
    QCOMPARE(namesIn(QFileInfo(m_path).absolutePath()), m_before);
}
