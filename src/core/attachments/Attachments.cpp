#include "core/attachments/Attachments.h"

#include "core/codec/Cp1252.h"
#include "core/env/Environment.h"
#include "core/env/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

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
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("cannot read %1").arg(source));
    fs::writeFileAtomically(PathOf(name), [&in, &source](QIODevice &out) {
        QByteArray block;
        for (;;) {
            block = in.read(1 << 16);
            if (block.isEmpty())
                break;
            if (out.write(block) != block.size())
                throw FileError(QStringLiteral("cannot write the copy of %1").arg(source));
        }
        if (in.error() != QFileDevice::NoError)
            throw FileError(QStringLiteral("cannot read %1").arg(source));
    });
}

} // namespace attachments
