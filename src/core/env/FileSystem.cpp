#include "core/env/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs {
namespace {

constexpr auto kTempMarker = ".tmp-";

// A temporary file of ours that the write of `path` left behind (the program was killed
// between creating and renaming it). Only names of our exact pattern are touched.
void removeStaleTemporaries(const QString &path)
{
    const QFileInfo fi(path);
    QDir dir(fi.absolutePath());
    const QString prefix = fi.fileName() + QLatin1String(kTempMarker);
    const QRegularExpression ours(u'^' + QRegularExpression::escape(prefix) + "[A-Za-z0-9]{6}$");
    const QStringList names =
        dir.entryList({prefix + u'*'}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names)
        if (ours.match(name).hasMatch())
            QFile::remove(dir.filePath(name));
}

bool syncDescriptor(int fd)
{
    int rc;
    do
        rc = ::fsync(fd);
    while (rc < 0 && errno == EINTR);
    return rc == 0;
}

// The rename itself lives in the folder's entry: sync the folder so a power cut after the
// save cannot bring the old file back. A folder that cannot be opened for this (some network
// shares) is no failure of the write.
void syncFolder(const QString &folder)
{
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    syncDescriptor(fd);
    ::close(fd);
}

// The temporary file of one write, removed unless it was renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const QString &target) : m_target(target)
    {
        QByteArray name = QFile::encodeName(temporaryPattern(target));
        do
            m_fd = ::mkostemp(name.data(), O_CLOEXEC);
        while (m_fd < 0 && errno == EINTR);
        if (m_fd < 0)
            throw FileError(QStringLiteral("cannot create a temporary file for %1").arg(target));
        m_name = name;
        // mkostemp gives 0600: a replaced file keeps its own permissions, a new one gets those
        // any new file of the program would get.
        struct stat old = {};
        if (::stat(QFile::encodeName(target).constData(), &old) == 0) {
            ::fchmod(m_fd, old.st_mode & 07777);
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            ::fchmod(m_fd, 0666 & ~mask);
        }
    }
    ~TemporaryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_committed)
            ::unlink(m_name.constData());
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    int fd() const { return m_fd; }

    void commit()
    {
        if (!syncDescriptor(m_fd))
            fail("cannot sync");
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0)
            fail("cannot close");
        if (::rename(m_name.constData(), QFile::encodeName(m_target).constData()) != 0)
            fail("cannot replace");
        m_committed = true;
        syncFolder(QFileInfo(m_target).absolutePath());
    }

    [[noreturn]] void fail(const char *what) const
    {
        throw FileError(QStringLiteral("%1 %2").arg(QLatin1String(what), m_target));
    }

private:
    QString m_target;
    QByteArray m_name;
    int m_fd = -1;
    bool m_committed = false;
};

void checkWritable(const QString &path)
{
    if (isReadOnly(path) || folderIsReadOnly(path))
        throw FileError(QStringLiteral("cannot write %1").arg(path));
}

} // namespace

bool isReadOnly(const QString &path)
{
    const QFileInfo fi(path);
    if (!fi.exists())
        return false;
    return !(fi.permissions() & QFileDevice::WriteOwner) || !fi.isWritable();
}

bool folderIsReadOnly(const QString &path)
{
    const QFileInfo dir(QFileInfo(path).absolutePath());
    if (!dir.exists() || !dir.isDir())
        return true;
    return !(dir.permissions() & QFileDevice::WriteOwner) || !dir.isWritable();
}

void createIfMissing(const QString &path)
{
    if (QFileInfo::exists(path))
        return;
    QFile f(path);
    if (!folderIsReadOnly(path) && f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return;
    if (!QFileInfo::exists(path))
        throw FileError(QStringLiteral("cannot create %1").arg(path));
}

QString temporaryPattern(const QString &path)
{
    return QFileInfo(path).absoluteFilePath() + QLatin1String(kTempMarker) +
           QStringLiteral("XXXXXX");
}

void writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    checkWritable(path);
    removeStaleTemporaries(path);
    TemporaryFile temp(path);
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(temp.fd(), data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            temp.fail("cannot write");
        data += n;
        left -= n;
    }
    temp.commit();
}

void writeFileAtomically(const QString &path, const std::function<void(QIODevice &)> &produce)
{
    checkWritable(path);
    removeStaleTemporaries(path);
    TemporaryFile temp(path);
    {
        QFile out;
        if (!out.open(temp.fd(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
            temp.fail("cannot open");
        produce(out);
        // QFile buffers: only a successful flush means every byte reached the descriptor.
        if (!out.flush() || out.error() != QFileDevice::NoError)
            temp.fail("cannot write");
        out.close();
    }
    temp.commit();
}

} // namespace fs
