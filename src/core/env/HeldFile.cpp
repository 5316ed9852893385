#include "core/env/HeldFile.h"

#include "core/env/FileIo.h"
#include "core/env/WholeFileWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <QSysInfo>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace fs {
namespace {

// The fields of an office program's lock file: "name,system user,host,time,profile;", where a
// backslash keeps a comma or a semicolon inside a field.
QStringList lockFileFields(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    QStringList fields(1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\' && i + 1 < text.size())
            fields.last() += text.at(++i);
        else if (c == u',')
            fields.append(QString());
        else if (c == u';')
            break;
        else
            fields.last() += c;
    }
    return fields;
}

// An address rather than a name: true, with `loopback` telling whether it is one of the
// addresses a machine gives itself (127.0.0.0/8, ::1, or 127.x written as IPv6).
bool isAddress(QString host, bool &loopback)
{
    if (host.startsWith(u'[') && host.endsWith(u']'))
        host = host.mid(1, host.size() - 2);
    const QByteArray text = host.toLatin1();
    in_addr v4 = {};
    if (::inet_pton(AF_INET, text.constData(), &v4) == 1) {
        loopback = ntohl(v4.s_addr) >> 24 == 127;
        return true;
    }
    in6_addr v6 = {};
    if (::inet_pton(AF_INET6, text.constData(), &v6) == 1) {
        loopback =
            IN6_IS_ADDR_LOOPBACK(&v6) || (IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127);
        return true;
    }
    return false;
}

QString firstLabel(const QString &name)
{
    return name.section(u'.', 0, 0);
}

// The host a lock file names is this machine under one of its names: the name the system gives
// it, "localhost", or a loopback address. The office program may write the full name
// ("banco.localdomain") where the system gives the short one, or the other way round, so names
// are compared by their first label, without regard to case. No name service is asked: a lookup
// that gets no answer would hold the desk up.
bool namesThisMachine(const QString &host)
{
    bool loopback = false;
    if (isAddress(host, loopback))
        return loopback;
    QStringList own{QStringLiteral("localhost"), QSysInfo::machineHostName()};
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) == 0)
        own << QString::fromLocal8Bit(name);
    const QString label = firstLabel(host);
    for (const QString &ownName : own)
        if (!ownName.isEmpty() && firstLabel(ownName).compare(label, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The lock file beside the document names a desk on another machine: only that machine can
// tell whether its program still has the document open, so it counts. One that names this
// machine, or none (empty, a dangling link, unreadable), says nothing by itself: a program of
// this machine that has the document open also holds a lock on it, which is asked for below.
bool lockFileNamesAnotherHost(const QString &lockFile)
{
    const fileio::WholeFile file = fileio::readWholeFile(lockFile, 64 << 10);
    if (!file.ok())
        return false;
    const QStringList fields = lockFileFields(file.bytes);
    if (fields.size() < 3)
        return false;
    const QString host = fields.at(2).trimmed();
    return !host.isEmpty() && !namesThisMachine(host);
}

// A whole-file flock held on the file by any process of this machine. flock has no query that
// leaves others alone (trying it makes another desk's try fail for that instant), so the
// system's table of locks is read instead. Over NFS a flock is the server's record lock, which
// the record-lock query already sees.
bool flockHeldOnThisMachine(const struct stat &st)
{
    const fileio::WholeFile table = fileio::readWholeFile(QStringLiteral("/proc/locks"), 16 << 20);
    if (!table.ok())
        return false;
    const QByteArray id = QByteArray::number(major(st.st_dev), 16).rightJustified(2, '0') + ':' +
                          QByteArray::number(minor(st.st_dev), 16).rightJustified(2, '0') + ':' +
                          QByteArray::number(quint64(st.st_ino));
    for (const QByteArray &line : table.bytes.split('\n')) {
        // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"; waiters' lines carry "->".
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() >= 6 && words.at(1) == "FLOCK" && words.at(5) == id)
            return true;
    }
    return false;
}

} // namespace

bool isHeldByAnotherProgram(const QString &path)
{
    const QFileInfo fi(path);
    const QString lockFile = fi.absolutePath() + QStringLiteral("/.~lock.") + fi.fileName() + u'#';
    struct stat st = {};
    if (::lstat(QFile::encodeName(lockFile).constData(), &st) == 0 &&
        lockFileNamesAnotherHost(lockFile))
        return true;
    const int fd = fileio::openRegularForReading(path);
    if (fd < 0)
        return false;
    // Asked as a write lock, so that a reader's lock counts too. An open file description
    // query sees the locks of every other description, those of this process included, and
    // takes nothing: two desks asking at once never see each other. The mark of a desk's write
    // just renamed into place lies past the bytes asked about.
    bool held = fileio::lockedByOthers(fd, fileio::Lock::Exclusive, {0, kWritingMark.start});
    if (!held && fileio::status(fd, st))
        held = flockHeldOnThisMachine(st);
    fileio::close(fd);
    return held;
}

} // namespace fs
