#include "core/env/Memory.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace mem {

void readyPages(const void *start, std::size_t bytes)
{
#if defined(MADV_POPULATE_WRITE)
    static const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    // The whole pages inside the range: a page the range only partly covers may hold another
    // owner's memory, which it is not this call's business to touch.
    const auto from = (reinterpret_cast<std::uintptr_t>(start) + page - 1) & ~(page - 1);
    const auto to = (reinterpret_cast<std::uintptr_t>(start) + bytes) & ~(page - 1);
    if (to > from)
        ::madvise(reinterpret_cast<void *>(from), to - from, MADV_POPULATE_WRITE);
#else
    (void)start;
    (void)bytes;
#endif
}

} // namespace mem
