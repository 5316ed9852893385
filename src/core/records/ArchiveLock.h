#pragma once

// The lock an archive operation holds from its open to its close, shared by every desk on the
// folder. The limit and the notice are set in ArchiveFile.h.
namespace records {

// Takes the archive's exclusive lock on `fd`, waiting for another copy's at most the limit and
// telling the notice while it waits. False with errno when it cannot be had.
bool lockArchive(int fd);

} // namespace records
