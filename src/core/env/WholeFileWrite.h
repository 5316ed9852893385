#pragma once

#include "core/env/FileIo.h"
#include "core/env/FileSystem.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

namespace fs {

// Replaces a whole file: the bytes go to a temporary file in the same folder, which is written,
// flushed and synced with every step checked, and only then renamed over the old file. Any
// failure (a full disk included) removes the temporary file, leaves the old file byte for byte
// as it was and throws FileError.
//
// A path that is a symbolic link (or a chain of them, relative ones read from the link's own
// folder) is followed: the file it names is replaced and the link stays, so a file shared
// through a link gets the new bytes. A link to nothing gets the file it names created. The
// replaced file keeps its permission bits, and its owner and group where the system allows.
//
// The temporary file has a short hidden name of its own (".vl-" + a digest of the file's name
// + a slot number + ".tmp"), so any name the folder takes can be replaced, and the few names
// one file may use are looked at directly, never by reading the folder. One left behind by a
// killed write of the same file is removed first; one that another copy of the program is
// writing at that moment is left alone (each write holds a lock on its temporary file until
// the rename).
void writeFileAtomically(const QString &path, const QByteArray &bytes);

// The streaming form, for outputs too large to build in memory first (exports, PDF): `produce`
// writes into the temporary file through the device it is given. A device error, a throw from
// `produce` (reported as FileError whatever it threw) or a failed flush, sync or rename all end
// as above.
void writeFileAtomically(const QString &path, const std::function<void(QIODevice &)> &produce);

// The name filter that matches every temporary file of ours, whatever file it replaces.
QString temporaryNameFilter();

// The lock that marks a temporary file as being written: a write holds it on a second
// descriptor of its temporary file from creation until just after the rename, so the file it
// guards is either in the middle of a live write or left behind by one that was killed. It
// covers one byte far past the end of any file the program writes (within 32-bit offsets, which
// every network share takes), so that in the instant after the rename, when the temporary file
// is already the target, no desk asking whether another program holds the target meets it:
// that question looks only at the bytes before it.
inline constexpr fileio::Range kWritingMark{off_t(0x7FFFFFFE), 1};

} // namespace fs
