#pragma once

#include <QString>

namespace fs {

// Another program holds the file open for editing: a lock on the file itself (fcntl, open file
// description or flock), or the lock file an office program keeps beside a document it has
// open (".~lock.<name>#") when it names another machine. One naming this machine (its name
// with or without a domain, "localhost", a loopback address) counts only through the lock on
// the file, so one left by a crash refuses nothing. Replacing a held file would pull it from
// under that program, whose next save would undo ours.
bool isHeldByAnotherProgram(const QString &path);

} // namespace fs
