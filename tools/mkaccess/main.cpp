// Writes the password file of a new installation, holding the first-access keyword. An
// existing file is left alone, so a changed password survives a new installation.
#include "core/crypt/Crypt.h"
#include "core/env/FileSystem.h"
#include "core/ini/IniFile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkaccess <password file>\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (QFileInfo::exists(path))
        return 0;
    try {
        ini::WriteString(path, QStringLiteral("Accesso"), QStringLiteral("Valore"),
                         cipher::CryptEncode(QStringLiteral("LANTERNAPIOMBO")));
    } catch (const FileError &e) {
        std::fprintf(stderr, "mkaccess: %s\n", e.what());
        return 1;
    }
    return 0;
}
