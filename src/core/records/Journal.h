#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <sys/types.h>

// The crash journal of an archive: a small sidecar "<archive>.jnl" that exists only for the
// moment of an overwrite. It holds the record's new and old bytes, so that a save cut short by
// a crash is finished, and a save reported as failed is undone, by whoever opens the archive
// next. Everything here runs under the archive's exclusive lock.
namespace records::journal {

QString pathOf(const QString &archivePath);

// Settles a sidecar left by a crash or a failed save. A whole one is applied only to the record
// it was made for (every byte of the record on disk is its old or its new byte there, as a torn
// write leaves it) and only where the record does not already hold what it must; a torn one
// (read whole, its bytes failing the checks), or one that fits no record of this archive, is
// dropped. Only a regular file is a sidecar: nothing under its name, a link, a pipe or a folder
// means none. Throws FileError when the record's bytes must be written and cannot, and when a
// sidecar is there but cannot be opened, inspected or read (an I/O error, no descriptor left,
// a stale share, another desk's sidecar this user may not read): the record it covers may be
// half-saved, so the archive must not be shown as good, and the sidecar stays for an open that
// can read it.
void recover(int archiveFd, int recordSize, const QString &archivePath);

// Who the archive belongs to, which a sidecar copies so that every desk that may write the
// archive can read the sidecar too.
struct Owner {
    uid_t uid = uid_t(-1);
    gid_t gid = gid_t(-1);
    mode_t mode = 0644;
};

// The sidecar of one overwrite, from before the record is touched until the overwrite ends.
class Sidecar {
public:
    explicit Sidecar(const QString &archivePath);
    ~Sidecar();
    Sidecar(const Sidecar &) = delete;
    Sidecar &operator=(const Sidecar &) = delete;

    // Writes and syncs the sidecar of an overwrite of the record at `position`, so that it is
    // found after a power cut. Throws FileError, with the record untouched, when it cannot be
    // made: no overwrite runs without its crash cover.
    void write(const Owner &owner, int recordSize, qint64 position, const QByteArray &bytes,
               const char *old);
    // The overwrite ended well: the sidecar goes.
    bool remove();
    // The overwrite failed and the desk is about to be told so. `restored`: the record holds
    // its old bytes again. The sidecar then goes; otherwise it is marked so that the next
    // open writes the old bytes, not the new ones.
    void settleFailure(bool restored);

private:
    QByteArray m_name;
    QString m_folder;
    int m_fd = -1;
    bool m_removed = false;
};

} // namespace records::journal
