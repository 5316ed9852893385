/*
 * Keeps attached documents in one folder beside the program, and a record names each document only
 * by its bare file name. Folder and PathOf build every path. NameRefusal tells the desk whether a
 * chosen name can be stored in a record. IsBareName checks each name before UrlOf turns it into a
 * link, and SameFile finds a source that already sits where it would be copied. EnsureFolder
 * creates the folder, with its parents, for CopyIn to fill.
 */
#include "core/attachments/Attachments.h"

#include "core/codec/Cp1252.h"
#include "core/env/Environment.h"
#include "core/env/FileIo.h"
#include "core/env/FileSystem.h"
#include "core/env/WholeFileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QScopeGuard>

#include <unistd.h>

namespace attachments {

QString Folder()
{
    return env::ProgramFile(QStringLiteral("Documenti_Allegati/"));
}

QString PathOf(const QString &name)
{
    return Folder() + name;
}

QString NameRefusal(const QString &name)
{
    // The encoding test runs first, so a name with an unstorable character gets that message even
    // when it is also too long. A surrogate never encodes, so from here on every character is one
    // Windows-1252 byte and size() counts stored bytes.
    for (QChar c : name) {
        bool ok = false;
        cp1252::encodeChar(c, &ok);
        if (!ok)
            return QStringLiteral(
                "Attenzione: il nome del file scelto contiene caratteri che l'archivio non può "
                "conservare.\r\n\r\nRinominare il file e ripetere l'operazione.");
    }
    if (name.size() > kNameWidth)
        return QStringLiteral("Attenzione: il nome del file scelto supera i %1 caratteri che "
                              "l'archivio può conservare.\r\n\r\nRinominare il file e ripetere "
                              "l'operazione.")
            .arg(kNameWidth);
    return QString();
}

bool IsBareName(const QString &name)
{
    // A "/" or a dot name would let PathOf point past the folder's own entries or at the folder
    // itself, and the empty name would give the folder path.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0)) &&
           name != QLatin1String(".") && name != QLatin1String("..");
}

QUrl UrlOf(const QString &name)
{
    if (!IsBareName(name))
        return QUrl();
    return QUrl::fromLocalFile(PathOf(name));
}

bool SameFile(const QString &a, const QString &b)
{
    // canonicalFilePath is empty for a path that does not exist, so two missing paths are never
    // the same file.
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

void EnsureFolder()
{
    const QString folder = Folder();
    if (QFileInfo(folder).isDir())
        return;
    // The nearest folder that exists must take new entries; the permission bit is asked too,
    // since the program may run with rights that would ignore it.
    QString existing = QDir(folder).absolutePath();
    while (!QFileInfo(existing).exists() && !QDir(existing).isRoot())
        existing = QFileInfo(existing).path();
    if (fs::isReadOnly(existing) || !QDir().mkpath(folder))
        throw FileError(QStringLiteral("cannot create %1").arg(folder));
}

void CopyIn(const QString &source, const QString &name)
{
    // Only a file is copied: a pipe or a device chosen by mistake would hold the desk up for
    // ever, or fill the folder without end.
    const int in = fileio::openRegularForReading(source);
    if (in < 0)
        throw FileError(QStringLiteral("cannot read %1: %2").arg(source, qt_error_string(errno)));
    // The guard closes the descriptor on every exit, including a throw from the copy below.
    const auto closeIn = qScopeGuard([in] { ::close(in); });
    fs::writeFileAtomically(PathOf(name), [in, &source](QIODevice &out) {
        switch (fileio::copyTo(in, 0, out)) {
        case fileio::Copy::Done:
            break;
        case fileio::Copy::ReadFailed:
            throw FileError(QStringLiteral("cannot read %1").arg(source));
        case fileio::Copy::WriteFailed:
            throw FileError(QStringLiteral("cannot write the copy of %1").arg(source));
        }
    });
}

} // namespace attachments
