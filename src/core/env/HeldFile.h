#pragma once

#include <QString>

namespace fs {

// Another program holds the file open for editing: a lock on the file itself (fcntl, open file
// description or flock), or the lock file an office program keeps beside a document it has
// open (".~lock.<name>#"). Replacing the file then would pull it from under that program,
// whose next save would undo ours.
bool isHeldByAnotherProgram(const QString &path);

} // namespace fs
