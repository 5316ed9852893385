#pragma once

#include <QString>

// Takes away (or gives back) the write permission of a file or folder. The program checks the
// permission bits too, so this holds even for a test run as root.
void setReadOnly(const QString &path, bool readOnly);
