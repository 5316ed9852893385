/*
 * Clears every write bit of a file or folder, or gives back the owner's and user's, leaving the
 * other bits as they are.
 */
#include "support/Permissions.h"

#include <QFile>

void setReadOnly(const QString &path, bool readOnly)
{
    QFile::Permissions p = QFile::permissions(path);
    if (readOnly)
        p &= ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther);
    else
        p |= QFile::WriteOwner | QFile::WriteUser;
    QFile::setPermissions(path, p);
}
