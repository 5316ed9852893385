#include "common/PasswordFile.h"
#include "core/attachments/Attachments.h"
#include "core/crypt/Crypt.h"
#include "core/env/BackgroundClose.h"
#include "core/env/Environment.h"
#include "core/env/FileSystem.h"
#include "core/env/HeldFile.h"
#include "core/env/WholeFileWrite.h"
#include "core/ini/IniFile.h"
#include "core/pictures/Pictures.h"
#include "core/planner/PlannerYear.h"
#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/resource.h>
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

QString thisHost()
{
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return QString::fromLocal8Bit(name);
}

} // namespace

class TestFileSystem : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_dir.isValid()); }
    void cleanup()
    {
        env::SetProgramFolder(QString());
        const QDir dir(m_dir.path());
        for (const QFileInfo &fi : dir.entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                     QDir::System | QDir::NoDotAndDotDot)) {
            if (fi.isDir() && !fi.isSymLink())
                QDir(fi.filePath()).removeRecursively();
            else
                QFile::remove(fi.filePath());
        }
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
    void keepsOwnerGroupAndMode();
    void twoCopiesWritingTheSameFile();
    void followsLinks_data();
    void followsLinks();
    void longNames_data();
    void longNames();
    void fileSizeLimitEndsNoRun();
    void removedFilesAreLetGo();
    void heldByAnotherProgram_data();
    void heldByAnotherProgram();
    void desksExportingAtOnceNeverRefuseEachOther();
    void wholeFilesAreReadOnlyWhenTheyAreFiles_data();
    void wholeFilesAreReadOnlyWhenTheyAreFiles();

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
    QTest::addColumn<QString>("killed"); // the file whose write was cut short
    QTest::addColumn<bool>("live");      // that write is still going on
    QTest::addColumn<bool>("removed");
    QTest::newRow("ours, left by a killed write") << "unins000.dll" << false << true;
    QTest::newRow("ours, another copy writing now") << "unins000.dll" << true << false;
    QTest::newRow("of another file") << "Clienti.pro" << false << false;
}

// A write cut short leaves its temporary file; the next write of the same file removes it,
// and never one that another copy of the program is still writing, nor one of another file.
void TestFileSystem::staleTemporaries()
{
    QFETCH(QString, killed);
    QFETCH(bool, live);
    QFETCH(bool, removed);
    const QString path = m_dir.filePath(QStringLiteral("unins000.dll"));
    QVERIFY(testfiles::write(path, "[Accesso]\r\nValore=00\r\n"));
    QVERIFY(testfiles::write(m_dir.filePath(QStringLiteral("unins000.dll.backup")), "mine"));
    const QByteArray late = content(5000, 'z');

    // The other write stops halfway and tells so; a live one then waits to be let go, a killed
    // one ends there.
    int told[2], go[2];
    QCOMPARE(::pipe(told), 0);
    QCOMPARE(::pipe(go), 0);
    const pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
        try {
            fs::writeFileAtomically(m_dir.filePath(killed), [&](QIODevice &out) {
                out.write(late.left(1000));
                static_cast<QFileDevice &>(out).flush();
                char c = 'h';
                (void)!::write(told[1], &c, 1);
                if (!live)
                    ::_exit(0);
                (void)!::read(go[0], &c, 1);
                out.write(late.mid(1000));
            });
        } catch (const FileError &) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    char c = 0;
    QCOMPARE(::read(told[0], &c, 1), ssize_t(1));
    if (!live) {
        int status = 0;
        QCOMPARE(::waitpid(pid, &status, 0), pid);
    }
    const QStringList left =
        QDir(m_dir.path()).entryList({fs::temporaryNameFilter()}, QDir::Files | QDir::Hidden);
    QCOMPARE(left.size(), 1);
    QVERIFY2(left.first().toUtf8().size() < 32, qPrintable(left.first()));

    fs::writeFileAtomically(path, "[Accesso]\r\nValore=01\r\n");
    QCOMPARE(testfiles::read(path), QByteArray("[Accesso]\r\nValore=01\r\n"));
    QCOMPARE(QFile::exists(m_dir.filePath(left.first())), !removed);
    QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("unins000.dll.backup"))));

    if (live) {
        // The other copy finishes its write after ours, whole.
        QCOMPARE(::write(go[1], "g", 1), ssize_t(1));
        int status = 0;
        QCOMPARE(::waitpid(pid, &status, 0), pid);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        QCOMPARE(testfiles::read(path), late);
    }
    for (int fd : {told[0], told[1], go[0], go[1]})
        ::close(fd);
    QStringList expected{QStringLiteral("unins000.dll"), QStringLiteral("unins000.dll.backup")};
    if (killed != u"unins000.dll")
        expected << killed;
    QStringList stray = othersThan(m_dir.path(), expected);
    QCOMPARE(stray, removed || live ? QStringList() : left);
}

// A replaced file keeps its permission bits, and its owner and group where the system lets
// the program give them: a settings file shared by a group stays the group's.
void TestFileSystem::keepsOwnerGroupAndMode()
{
    const QString path = m_dir.filePath(QStringLiteral("Velarion.ini"));
    const QByteArray encodedPath = QFile::encodeName(path);
    QVERIFY(testfiles::write(path, "a"));
    // A group the file may be given: any other group of ours, or any group at all for root.
    uid_t owner = ::geteuid();
    gid_t group = ::getegid();
    if (::geteuid() == 0) {
        owner = 4321;
        group = 4322;
    } else {
        gid_t groups[64];
        const int n = ::getgroups(64, groups);
        for (int i = 0; i < n; ++i)
            if (groups[i] != group) {
                group = groups[i];
                break;
            }
    }
    QCOMPARE(::chown(encodedPath.constData(), owner, group), 0);
    QCOMPARE(::chmod(encodedPath.constData(), 0664), 0);
    fs::writeFileAtomically(path, "b");
    struct stat st = {};
    QCOMPARE(::stat(encodedPath.constData(), &st), 0);
    QCOMPARE(testfiles::read(path), QByteArray("b"));
    QCOMPARE(st.st_mode & 07777, mode_t(0664));
    QCOMPARE(st.st_gid, group);
    QCOMPARE(st.st_uid, owner);
    if (group == ::getegid())
        qInfo("no second group to give the file: only the mode and owner were checked");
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

void TestFileSystem::followsLinks_data()
{
    // The file is written as "locale/Velarion.ini"; the shared one is
    // "condivisi/Velarion.ini". Each link is "name -> what it holds", made in that order.
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<bool>("sharedExists");
    const QString shared = QStringLiteral("condivisi/Velarion.ini");
    const QString absolute = QStringLiteral("@/") + shared; // @ stands for the test folder
    QTest::newRow("plain file") << Writer::Bytes << QStringList() << true;
    QTest::newRow("absolute link")
        << Writer::Bytes << QStringList{QStringLiteral("locale/Velarion.ini -> ") + absolute}
        << true;
    QTest::newRow("relative link")
        << Writer::Bytes
        << QStringList{QStringLiteral("locale/Velarion.ini -> ../condivisi/Velarion.ini")} << true;
    QTest::newRow("relative link, streamed")
        << Writer::Stream
        << QStringList{QStringLiteral("locale/Velarion.ini -> ../condivisi/Velarion.ini")} << true;
    QTest::newRow("chain of links")
        << Writer::Bytes
        << QStringList{QStringLiteral("locale/Velarion.ini -> tramite.ini"),
                       QStringLiteral("locale/tramite.ini -> ") + absolute}
        << true;
    QTest::newRow("link to nothing")
        << Writer::Bytes
        << QStringList{QStringLiteral("locale/Velarion.ini -> ../condivisi/Velarion.ini")} << false;
}

// A file that is a link: the file at the end of the link gets the new bytes, and every link
// stays as it was. No temporary file is left in either folder.
void TestFileSystem::followsLinks()
{
    QFETCH(Writer, writer);
    QFETCH(QStringList, links);
    QFETCH(bool, sharedExists);
    QDir dir(m_dir.path());
    QVERIFY(dir.mkdir(QStringLiteral("locale")) && dir.mkdir(QStringLiteral("condivisi")));
    const QString path = m_dir.filePath(QStringLiteral("locale/Velarion.ini"));
    const QString shared =
        links.isEmpty() ? path : m_dir.filePath(QStringLiteral("condivisi/Velarion.ini"));
    if (sharedExists)
        QVERIFY(testfiles::write(shared, content(3000, 'a')));
    QMap<QString, QString> made;
    for (const QString &link : links) {
        const QStringList parts = link.split(QStringLiteral(" -> "));
        QString target = parts[1];
        target.replace(u'@', m_dir.path());
        const QString at = m_dir.filePath(parts[0]);
        QCOMPARE(
            ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(at).constData()), 0);
        made[at] = target;
    }
    const QByteArray fresh = content(2000, 'k');
    if (writer == Writer::Bytes)
        fs::writeFileAtomically(path, fresh);
    else
        streamBytes(path, fresh);

    QCOMPARE(testfiles::read(shared), fresh);
    QVERIFY(!QFileInfo(shared).isSymLink());
    for (auto it = made.cbegin(); it != made.cend(); ++it) {
        QVERIFY2(QFileInfo(it.key()).isSymLink(), qPrintable(it.key()));
        char held[4096] = {};
        QVERIFY(::readlink(QFile::encodeName(it.key()).constData(), held, sizeof held - 1) > 0);
        QCOMPARE(QFile::decodeName(held), it.value());
    }
    for (const QString &folder : {QStringLiteral("locale"), QStringLiteral("condivisi")})
        QCOMPARE(QDir(m_dir.filePath(folder))
                     .entryList({fs::temporaryNameFilter()}, QDir::Files | QDir::Hidden),
                 QStringList());
}

void TestFileSystem::longNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("250 characters") << QString(246, u'a') + QStringLiteral(".pdf");
    QTest::newRow("125 accented letters") << QString(125, QChar(0xE0));
    QTest::newRow("255 bytes, the most a name takes")
        << QString(251, u'x') + QStringLiteral(".xls");
}

// Whatever name the folder takes can be replaced: the temporary name does not grow with it.
void TestFileSystem::longNames()
{
    QFETCH(QString, name);
    const QString path = m_dir.filePath(name);
    QVERIFY(testfiles::write(path, "old"));
    try {
        fs::writeFileAtomically(path, content(100, 'n'));
        QCOMPARE(testfiles::read(path), content(100, 'n'));
        streamBytes(path, content(200, 's'));
        QCOMPARE(testfiles::read(path), content(200, 's'));
    } catch (const FileError &e) {
        QFAIL(e.what());
    }
    QCOMPARE(othersThan(m_dir.path(), {name}), QStringList());
}

// Under a file-size limit the system ends a process whose write passes it, unless the signal
// is ignored as the program does at start: then the write reports the failure.
void TestFileSystem::fileSizeLimitEndsNoRun()
{
    const QString path = m_dir.filePath(QStringLiteral("unins000.dll"));
    QVERIFY(testfiles::write(path, "old"));
    const pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        fs::ignoreFileSizeSignal();
        struct rlimit limit = {};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            fs::writeFileAtomically(path, content(4096, 'k'));
        } catch (const FileError &) {
            ::_exit(0);
        }
        ::_exit(1);
    }
    int status = 0;
    QCOMPARE(::waitpid(pid, &status, 0), pid);
    QVERIFY2(!WIFSIGNALED(status), "the write past the limit ended the process");
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(testfiles::read(path), QByteArray("old"));
    QCOMPARE(othersThan(m_dir.path(), {QStringLiteral("unins000.dll")}), QStringList());
}

void TestFileSystem::heldByAnotherProgram_data()
{
    QTest::addColumn<QString>("hold");
    QTest::addColumn<QString>("lockFile");
    QTest::addColumn<bool>("held");
    // The office program writes "name,system user,host,time,profile;" beside the document and
    // holds a record lock on the document while it has it open.
    const QString here =
        QStringLiteral(",desk,%1,13.12.2026 09:30,file:///home/desk/.config/office;")
            .arg(thisHost());
    const QString there = QStringLiteral("Banco 2,desk,banco-due,13.12.2026 09:30,file:///x;");
    QTest::newRow("nobody") << ""
                            << "" << false;
    QTest::newRow("open in the office program of this machine") << "process lock" << here << true;
    QTest::newRow("lock file of this machine left by a crash") << "" << here << false;
    // This machine under its other names: the office program may write its full name, or
    // the name every machine gives itself.
    const QString shortName = thisHost().section(u'.', 0, 0);
    const auto namingHost = [](const QString &host) {
        return QStringLiteral(",desk,%1,13.12.2026 09:30,file:///home/desk/.config/office;")
            .arg(host);
    };
    for (const QString &host :
         {QStringLiteral("localhost"), QStringLiteral("localhost.localdomain"),
          QStringLiteral("127.0.0.1"), QStringLiteral("127.0.1.1"), QStringLiteral("::1"),
          shortName, shortName.toUpper(), shortName + QStringLiteral(".localdomain")})
        QTest::addRow("lock file naming this machine as %s left by a crash", qPrintable(host))
            << "" << namingHost(host) << false;
    QTest::newRow("lock file naming localhost, open in the office program")
        << "process lock" << namingHost(QStringLiteral("localhost")) << true;
    QTest::newRow("lock file of another machine") << "" << there << true;
    QTest::newRow("lock file of a machine whose name begins with this one's")
        << "" << namingHost(shortName + QStringLiteral("2")) << true;
    QTest::newRow("lock file of another machine's address")
        << "" << namingHost(QStringLiteral("192.0.2.7")) << true;
    QTest::newRow("lock file with a comma in the user's name, of another machine")
        << "" << QStringLiteral("Rossi\\, Anna,desk,banco-due,13.12.2026 09:30,file:///x;") << true;
    QTest::newRow("empty lock file") << ""
                                     << "empty" << false;
    QTest::newRow("dangling link as lock file") << ""
                                                << "dangling" << false;
    QTest::newRow("the lock file of another document") << ""
                                                       << "other document" << false;
    QTest::newRow("a record lock of another process") << "process lock"
                                                      << "" << true;
    QTest::newRow("a reader's record lock") << "read lock"
                                            << "" << true;
    QTest::newRow("an open file lock") << "ofd lock"
                                       << "" << true;
    QTest::newRow("a whole-file flock") << "flock"
                                        << "" << true;
    QTest::newRow("no file") << "missing"
                             << "" << false;
}

void TestFileSystem::heldByAnotherProgram()
{
    QFETCH(QString, hold);
    QFETCH(QString, lockFile);
    QFETCH(bool, held);
    const QString path = m_dir.filePath(QStringLiteral("Clienti.xls"));
    if (hold != u"missing")
        QVERIFY(testfiles::write(path, "yesterday"));
    const QString lockPath = m_dir.filePath(QStringLiteral(".~lock.Clienti.xls#"));
    if (lockFile == u"dangling")
        QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("gone")), lockPath));
    else if (lockFile == u"other document")
        QVERIFY(testfiles::write(m_dir.filePath(QStringLiteral(".~lock.Fornitori.xls#")),
                                 "Banco 2,desk,banco-due,13.12.2026 09:30,file:///x;"));
    else if (lockFile == u"empty")
        QVERIFY(testfiles::write(lockPath, ""));
    else if (!lockFile.isEmpty())
        QVERIFY(testfiles::write(lockPath, lockFile.toUtf8()));

    const QByteArray encodedPath = QFile::encodeName(path);
    int fd = -1;
    pid_t holder = -1;
    int ready[2] = {-1, -1};
    struct flock lock = {};
    lock.l_whence = SEEK_SET;
    lock.l_type = hold == u"read lock" ? F_RDLCK : F_WRLCK;
    if (hold == u"process lock" || hold == u"read lock") {
        // As the office program does it: a record lock, held by another process.
        QCOMPARE(::pipe(ready), 0);
        holder = ::fork();
        QVERIFY(holder >= 0);
        if (holder == 0) {
            const int own = ::open(encodedPath.constData(), O_RDWR | O_CLOEXEC);
            const bool locked = own >= 0 && ::fcntl(own, F_SETLK, &lock) == 0;
            (void)!::write(ready[1], locked ? "y" : "n", 1);
            ::pause();
            ::_exit(0);
        }
        char c = 0;
        QCOMPARE(::read(ready[0], &c, 1), ssize_t(1));
        QCOMPARE(c, 'y');
    } else if (hold == u"ofd lock" || hold == u"flock") {
        fd = ::open(encodedPath.constData(), O_RDWR | O_CLOEXEC);
        QVERIFY(fd >= 0);
        QCOMPARE(
            hold == u"flock" ? ::flock(fd, LOCK_EX | LOCK_NB) : ::fcntl(fd, F_OFD_SETLK, &lock), 0);
    }
    const bool found = fs::isHeldByAnotherProgram(path);
    if (holder > 0) {
        ::kill(holder, SIGKILL);
        ::waitpid(holder, nullptr, 0);
        ::close(ready[0]);
        ::close(ready[1]);
    }
    if (fd >= 0)
        ::close(fd);
    QCOMPARE(found, held);
    // A stale lock file is the office program's business: it stays where it is.
    if (!lockFile.isEmpty() && lockFile != u"other document")
        QVERIFY(QFileInfo(lockPath).isSymLink() || QFileInfo::exists(lockPath));
    // Asking takes no lock that outlives the question.
    if (hold.isEmpty()) {
        fd = ::open(encodedPath.constData(), O_RDWR | O_CLOEXEC);
        QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), 0);
        ::close(fd);
    }
}

// Four desks exporting the same spreadsheet at the same moment, round after round: each asks
// whether another program holds the file, then replaces it. Asking must take nothing another
// desk's asking could see, so no desk is ever refused.
void TestFileSystem::desksExportingAtOnceNeverRefuseEachOther()
{
    constexpr int kDesks = 4, kRounds = 300;
    const QString path = m_dir.filePath(QStringLiteral("Clienti.xls"));
    QVERIFY(testfiles::write(path, "first"));
    int start[2];
    QCOMPARE(::pipe(start), 0);
    QList<pid_t> desks;
    for (int d = 0; d < kDesks; ++d) {
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            ::close(start[1]);
            char go;
            (void)!::read(start[0], &go, 1);
            int refused = 0;
            try {
                for (int round = 0; round < kRounds; ++round) {
                    if (fs::isHeldByAnotherProgram(path))
                        ++refused;
                    else
                        fs::writeFileAtomically(path, content(4000, char('A' + d)));
                }
            } catch (const FileError &e) {
                std::fprintf(stderr, "%s\n", e.what());
                ::_exit(255);
            }
            ::_exit(std::min(refused, 254));
        }
        desks << child;
    }
    ::close(start[0]);
    ::close(start[1]); // every desk starts at once
    for (const pid_t desk : desks) {
        int status = 0;
        QCOMPARE(::waitpid(desk, &status, 0), desk);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
    }
    QCOMPARE(testfiles::read(path).size(), 4000);
}

void TestFileSystem::wholeFilesAreReadOnlyWhenTheyAreFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    for (const char *file : {"password", "settings", "logo", "photo", "year", "document"})
        for (const char *kind : {"pipe", "folder", "device"})
            QTest::addRow("%s as a %s", file, kind) << file << kind;
}

// Something that is not a file under the name of a file the program reads whole (made by hand,
// or by another program): the reader tells it as a file it cannot read, at once. Each read runs
// in a child with an alarm, so a read that waits for a writer fails the test instead of
// freezing it.
void TestFileSystem::wholeFilesAreReadOnlyWhenTheyAreFiles()
{
    QFETCH(QString, file);
    QFETCH(QString, kind);
    env::SetProgramFolder(m_dir.path());
    const QMap<QString, QString> names{
        {QStringLiteral("password"), QStringLiteral("unins000.dll")},
        {QStringLiteral("settings"), QStringLiteral("Velarion.ini")},
        {QStringLiteral("logo"), QStringLiteral("Logo.bmp")},
        {QStringLiteral("photo"), QStringLiteral("foto.jpg")},
        {QStringLiteral("year"), QStringLiteral("anno.pln")},
        {QStringLiteral("document"), QStringLiteral("documento.pdf")},
    };
    const QString path = m_dir.filePath(names.value(file));
    if (kind == u"pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0666), 0);
    else if (kind == u"folder")
        QVERIFY(QDir().mkpath(path));
    else
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));

    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::alarm(20);
        bool told = false;
        // The password and the settings are told as unreadable: read as empty, they would
        // turn every login away as a wrong password, or blank the firm's data without a word.
        if (file == u"password") {
            try {
                passwordfile::ReadStored();
            } catch (const FileError &) {
                told = true;
            }
        } else if (file == u"settings") {
            try {
                ini::ReadString(path, QStringLiteral("Ditta"), QStringLiteral("Nome"));
            } catch (const FileError &) {
                told = true;
            }
        } else if (file == u"logo" || file == u"photo") {
            told = !foto::ReadPicture(path).has_value();
        } else if (file == u"year") {
            told = planner::LoadYear(path).outcome == planner::LoadOutcome::Failed;
        } else {
            try {
                attachments::CopyIn(path, QStringLiteral("copia.pdf"));
            } catch (const FileError &) {
                told = !QFileInfo::exists(attachments::PathOf(QStringLiteral("copia.pdf")));
            }
        }
        ::_exit(told ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY2(!WIFSIGNALED(status), "the read waited instead of answering");
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
}

void TestFileSystem::removedFilesAreLetGo()
{
    // A removed file left for the closing thread, first in this process and then in a child
    // forked while that thread exists: the child has no such thread and must close its own.
    const auto openRemoved = [this](const QString &name) {
        const QString path = m_dir.filePath(name);
        const int fd =
            ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0 && (::write(fd, "sidecar", 7) != 7 || ::unlink(QFile::encodeName(path)) != 0))
            return -1;
        return fd;
    };
    const QString parentFile = m_dir.filePath(QStringLiteral("parent.jnl"));
    const int fd = openRemoved(QStringLiteral("parent.jnl"));
    QVERIFY(fd >= 0);
    fs::closeRemovedLater(fd);
    QTRY_COMPARE(testfiles::openDescriptorsOn(parentFile), 0);

    const QString childFile = m_dir.filePath(QStringLiteral("child.jnl"));
    const pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
        fs::closeRemovedLater(openRemoved(QStringLiteral("child.jnl")));
        for (int wait = 0; wait < 500; ++wait) {
            if (testfiles::openDescriptorsOn(childFile) == 0)
                ::_exit(0);
            ::usleep(10000);
        }
        ::_exit(1);
    }
    int status = 0;
    QCOMPARE(::waitpid(pid, &status, 0), pid);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
}

QTEST_GUILESS_MAIN(TestFileSystem)
#include "tst_filesystem.moc"
