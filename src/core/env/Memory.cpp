#include "core/env/Memory.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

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

Pages::Pages(std::size_t bytes)
{
    if (bytes == 0)
        return;
    const bool large = bytes % kLarge == 0;
    // A large page's start is found inside a mapping one large page longer; the ends around
    // it go back at once.
    const std::size_t mapped = large ? bytes + kLarge : bytes;
    void *at = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED)
        throw std::bad_alloc();
    auto *start = static_cast<char *>(at);
    if (large) {
        const auto from = reinterpret_cast<std::uintptr_t>(start);
        const std::size_t lead = (kLarge - from % kLarge) % kLarge;
        if (lead > 0)
            ::munmap(start, lead);
        if (kLarge - lead > 0)
            ::munmap(start + lead + bytes, kLarge - lead);
        start += lead;
#if defined(MADV_HUGEPAGE)
        ::madvise(start, bytes, MADV_HUGEPAGE); // a hint only
#endif
    }
    m_data = start;
    m_size = bytes;
}

Pages::~Pages()
{
    release();
}

Pages::Pages(Pages &&other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0))
{
}

Pages &Pages::operator=(Pages &&other) noexcept
{
    if (this != &other) {
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

void Pages::release() noexcept
{
    if (m_data)
        ::munmap(m_data, m_size);
    m_data = nullptr;
    m_size = 0;
}

} // namespace mem
