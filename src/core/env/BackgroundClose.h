#pragma once

namespace fs {

// Closes the descriptor of a file already removed from its folder, on a thread of its own.
// Letting go of such a file frees its blocks, which on some disks (online discard, no journal)
// costs as much as a sync: the desk need not wait for it. Nothing can reach the file any more,
// so when it is freed changes nothing but when the space comes back. Where no thread can be
// had, it is closed at once.
void closeRemovedLater(int fd);

} // namespace fs
