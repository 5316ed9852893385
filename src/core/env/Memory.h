#pragma once

#include <cstddef>

namespace mem {

// Asks the system to make the pages of fresh memory ready for writing, in one call, before
// anything is written there. On a virtual machine every first write to a page of fresh memory
// stops the program for the system, which costs several times what this one call does for all
// of them at once. Only the page tables change, never a byte, so the memory may already be in
// use, even by another thread. A hint: nothing happens where the system cannot do it.
void readyPages(const void *start, std::size_t bytes);

} // namespace mem
