/*
 * Keeps the access password enciphered as one INI value in a file in the program folder: Write
 * enciphers and stores it and ReadStored reads and deciphers it, both at Path.
 */
#include "common/PasswordFile.h"

#include "core/crypt/Crypt.h"
#include "core/env/Environment.h"
#include "core/ini/IniFile.h"

namespace passwordfile {

namespace {
const QString kSection = QStringLiteral("Accesso");
const QString kKey = QStringLiteral("Valore");
} // namespace

QString Path()
{
    return env::ProgramFile(QStringLiteral("unins000.dll"));
}

QString ReadStored()
{
    return cipher::CryptDecode(ini::ReadString(Path(), kSection, kKey, QString()));
}

void Write(const QString &plain)
{
    ini::WriteString(Path(), kSection, kKey, cipher::CryptEncode(plain));
}

bool IsStorable(const QString &password)
{
    // One character above 255 refuses the whole password: "é" (233) passes, "€" (8364) does not.
    for (QChar c : password)
        if (c.unicode() > 255)
            return false;
    return true;
}

} // namespace passwordfile
