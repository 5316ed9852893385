#include "common/PasswordFile.h"
#include "core/crypt/Crypt.h"
#include "core/env/Environment.h"
#include "core/env/FileSystem.h"
#include "core/ini/IniFile.h"
#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

enum class Writer { Bytes, Stream, Password };

// Bytes that tell one write from another.
QByteArray content(int size, char seed)
{
    QByteArray b(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        b[i] = char(seed + i % 23);
    return b;
}

// Everything in the folder but the files named.
QStringList othersThan(const QString &folder, const QStringList &names)
{
    QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &n : names)
        left.removeAll(n);
    return left;
}

// Writes through the streaming form in small pieces, as an export does.
void streamBytes(const QString &path, const QByteArray &bytes)
{
    fs::writeFileAtomically(path, [&bytes](QIODevice &out) {
        for (qsizetype at = 0; at < bytes.size(); at += 1000)
            out.write(bytes.mid(at, 1000));
    });
}

} // namespace

class TestFileSystem : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_dir.isValid()); }
    void cleanup()
    {
        env::SetProgramFolder(QString());
        for (const QString &n : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(m_dir.filePath(n));
    }

    void replacesTheWholeFile_data();
    void replacesTheWholeFile();
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
    void failedProducerKeepsTheOldFile_data();
    void failedProducerKeepsTheOldFile();
    void producerMayCloseTheDevice();
    void staleTemporaries_data();
    void staleTemporaries();
    void keepsThePermissionsOfTheReplacedFile();
    void twoCopiesWritingTheSameFile();

private:
    QTemporaryDir m_dir;
};

void TestFileSystem::replacesTheWholeFile_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<int>("oldSize");
    QTest::addColumn<int>("newSize");
    QTest::newRow("bytes, shorter") << Writer::Bytes << 20000 << 26;
    QTest::newRow("bytes, longer") << Writer::Bytes << 26 << 16385;
    QTest::newRow("bytes, new file") << Writer::Bytes << -1 << 16384;
    QTest::newRow("bytes, emptied") << Writer::Bytes << 100 << 0;
    QTest::newRow("stream, shorter") << Writer::Stream << 20000 << 26;
    QTest::newRow("stream, large") << Writer::Stream << 10 << 3 * 65536 + 7;
    QTest::newRow("stream, new file") << Writer::Stream << -1 << 16385;
    // Past each whole MiB the disk is started on it while the rest still comes.
    QTest::newRow("stream, several MiB") << Writer::Stream << 700 << 3 * (1 << 20) + 7;
}

void TestFileSystem::replacesTheWholeFile()
{
    QFETCH(Writer, writer);
    QFETCH(int, oldSize);
    QFETCH(int, newSize);
    const QString path = m_dir.filePath(QStringLiteral("out.bin"));
    if (oldSize >= 0)
        QVERIFY(testfiles::write(path, content(oldSize, 'a')));
    const QByteArray fresh = content(newSize, 'k');
    if (writer == Writer::Bytes)
        fs::writeFileAtomically(path, fresh);
    else
        streamBytes(path, fresh);
    QCOMPARE(testfiles::read(path), fresh);
    QCOMPARE(othersThan(m_dir.path(), {QStringLiteral("out.bin")}), QStringList());
}

void TestFileSystem::fullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("room"); // bytes the disk takes before it is full
    // One byte, the size a write buffer holds, and one more than that.
    for (int size : {26, 16384, 16385}) {
        QTest::addRow("bytes, %d", size) << Writer::Bytes << size << 0;
        QTest::addRow("stream, %d", size) << Writer::Stream << size << 0;
    }
    QTest::newRow("stream, full after the first MiB")
        << Writer::Stream << 3 * (1 << 20) << (1 << 20) + (1 << 19);
    QTest::newRow("password file") << Writer::Password << 0 << 0;
}

// Under a file-size limit every byte past it fails, as on a full disk: the write must say so
// and leave the old file as it was, with no temporary file behind.
void TestFileSystem::fullDiskKeepsTheOldFile()
{
    QFETCH(Writer, writer);
    QFETCH(int, size);
    QFETCH(int, room);
    env::SetProgramFolder(m_dir.path());
    const QString path = writer == Writer::Password ? passwordfile::Path()
                                                    : m_dir.filePath(QStringLiteral("out.bin"));
    if (writer == Writer::Password)
        ini::WriteString(path, QStringLiteral("Accesso"), QStringLiteral("Valore"),
                         cipher::CryptEncode(QStringLiteral("LANTERNAPIOMBO")));
    else
        QVERIFY(testfiles::write(path, content(700, 'a')));
    const QByteArray before = testfiles::read(path);

    bool threw = false;
    {
        FileSizeLimit full{rlim_t(room)};
        QVERIFY(full.active());
        try {
            switch (writer) {
            case Writer::Bytes:
                fs::writeFileAtomically(path, content(size, 'k'));
                break;
            case Writer::Stream:
                streamBytes(path, content(size, 'k'));
                break;
            case Writer::Password:
                passwordfile::Write(QStringLiteral("NUOVA"));
                break;
            }
        } catch (const FileError &) {
            threw = true;
        }
    }
    QVERIFY2(threw, "the failed write was reported as done");
    QCOMPARE(testfiles::read(path), before);
    QCOMPARE(othersThan(m_dir.path(), {QFileInfo(path).fileName()}), QStringList());
    if (writer == Writer::Password)
        QCOMPARE(passwordfile::ReadStored(), QStringLiteral("LANTERNAPIOMBO"));
}

void TestFileSystem::failedProducerKeepsTheOldFile_data()
{
    QTest::addColumn<int>("failure");
    QTest::newRow("throws a standard exception") << 0;
    QTest::newRow("throws a file error") << 1;
    QTest::newRow("throws something else") << 2;
}

void TestFileSystem::failedProducerKeepsTheOldFile()
{
    QFETCH(int, failure);
    const QString path = m_dir.filePath(QStringLiteral("export.xls"));
    QVERIFY(testfiles::write(path, content(5000, 'a')));
    const QByteArray before = testfiles::read(path);
    QVERIFY_THROWS_EXCEPTION(FileError, fs::writeFileAtomically(path, [failure](QIODevice &out) {
                                 out.write(content(40000, 'k'));
                                 switch (failure) {
                                 case 0:
                                     throw std::runtime_error("the export stopped");
                                 case 1:
                                     throw FileError(
                                         QStringLiteral("the source could not be read"));
                                 default:
                                     throw 42;
                                 }
                             }));
    QCOMPARE(testfiles::read(path), before);
    QCOMPARE(othersThan(m_dir.path(), {QStringLiteral("export.xls")}), QStringList());
}

void TestFileSystem::producerMayCloseTheDevice()
{
    const QString path = m_dir.filePath(QStringLiteral("closed.pdf"));
    const QByteArray fresh = content(70000, 'p');
    fs::writeFileAtomically(path, [&fresh](QIODevice &out) {
        out.write(fresh);
        out.close();
    });
    QCOMPARE(testfiles::read(path), fresh);
}

void TestFileSystem::staleTemporaries_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("held");
    QTest::addColumn<bool>("removed");
    QTest::newRow("ours, left by a killed write") << "unins000.dll.tmp-Ab3dE9" << false << true;
    QTest::newRow("ours, another copy writing now") << "unins000.dll.tmp-Xy7uQ1" << true << false;
    QTest::newRow("of another file") << "Clienti.pro.tmp-Ab3dE9" << false << false;
    QTest::newRow("not our pattern") << "unins000.dll.tmp-Ab3d" << false << false;
    QTest::newRow("the user's own") << "unins000.dll.backup" << false << false;
}

void TestFileSystem::staleTemporaries()
{
    QFETCH(QString, name);
    QFETCH(bool, held);
    QFETCH(bool, removed);
    const QString path = m_dir.filePath(QStringLiteral("unins000.dll"));
    QVERIFY(testfiles::write(path, "[Accesso]\r\nValore=00\r\n"));
    const QString other = m_dir.filePath(name);
    QVERIFY(testfiles::write(other, "half a write"));
    // A live write holds its lock on its temporary file until the rename.
    int lockFd = -1;
    if (held) {
        lockFd = ::open(QFile::encodeName(other).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(lockFd >= 0);
        QCOMPARE(::flock(lockFd, LOCK_EX | LOCK_NB), 0);
    }
    fs::writeFileAtomically(path, "[Accesso]\r\nValore=01\r\n");
    if (lockFd >= 0)
        ::close(lockFd);
    QCOMPARE(testfiles::read(path), QByteArray("[Accesso]\r\nValore=01\r\n"));
    QCOMPARE(QFile::exists(other), !removed);
    QStringList expected;
    if (!removed)
        expected << name;
    QCOMPARE(othersThan(m_dir.path(), {QStringLiteral("unins000.dll")}), expected);
}

void TestFileSystem::keepsThePermissionsOfTheReplacedFile()
{
    const QString path = m_dir.filePath(QStringLiteral("Velarion.ini"));
    QVERIFY(testfiles::write(path, "a"));
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0664), 0);
    fs::writeFileAtomically(path, "b");
    struct stat st = {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0664));
}

// Two copies of the program saving the same settings file at once: each cleans up stale
// temporary files before its write, and must never take the other's live one for stale.
void TestFileSystem::twoCopiesWritingTheSameFile()
{
    constexpr int kWrites = 150;
    const QString path = m_dir.filePath(QStringLiteral("Velarion.ini"));
    QList<pid_t> copies;
    for (char seed : {'a', 'n'}) {
        const pid_t pid = ::fork();
        QVERIFY(pid >= 0);
        if (pid == 0) {
            int failures = 0;
            for (int i = 0; i < kWrites; ++i) {
                try {
                    fs::writeFileAtomically(path, content(3000 + i, seed));
                } catch (const FileError &) {
                    ++failures;
                }
            }
            ::_exit(qMin(failures, 100));
        }
        copies << pid;
    }
    for (pid_t pid : copies) {
        int status = 0;
        QCOMPARE(::waitpid(pid, &status, 0), pid);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
    }
    const QByteArray last = testfiles::read(path);
    QVERIFY(last == content(int(last.size()), 'a') || last == content(int(last.size()), 'n'));
    QCOMPARE(othersThan(m_dir.path(), {QStringLiteral("Velarion.ini")}), QStringList());
}

QTEST_GUILESS_MAIN(TestFileSystem)
#include "tst_filesystem.moc"
