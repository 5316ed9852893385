#include "core/env/FileSystem.h"

#include <QFileInfo>
#include <QSaveFile>

namespace fs {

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

void writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    if (isReadOnly(path) || folderIsReadOnly(path))
        throw FileError(QStringLiteral("cannot write %1").arg(path));
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw FileError(QStringLiteral("cannot open %1").arg(path));
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        throw FileError(QStringLiteral("cannot write %1").arg(path));
    }
    if (!f.commit())
        throw FileError(QStringLiteral("cannot replace %1").arg(path));
}

} // namespace fs
