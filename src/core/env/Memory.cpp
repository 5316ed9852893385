#include "core/env/Memory.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace mem {

namespace {

// `bytes` of fresh memory from the system; a whole number of large pages starts at one and
// asks for them, for its first `largeHead` bytes only when that is less.
char *map(std::size_t bytes, std::size_t largeHead = std::size_t(-1))
{
    const bool large = bytes % Pages::kLarge == 0;
    // A large page's start is found inside a mapping one large page longer; the ends around
    // it go back at once.
    const std::size_t mapped = large ? bytes + Pages::kLarge : bytes;
    void *at = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED)
        throw std::bad_alloc();
    auto *start = static_cast<char *>(at);
    if (large) {
        const auto from = reinterpret_cast<std::uintptr_t>(start);
        const std::size_t lead = (Pages::kLarge - from % Pages::kLarge) % Pages::kLarge;
        if (lead > 0)
            ::munmap(start, lead);
        if (Pages::kLarge - lead > 0)
            ::munmap(start + lead + bytes, Pages::kLarge - lead);
        start += lead;
#if defined(MADV_HUGEPAGE)
        const std::size_t head =
            largeHead >= bytes ? bytes
                               : (largeHead + Pages::kLarge - 1) / Pages::kLarge * Pages::kLarge;
        if (head > 0)
            ::madvise(start, head, MADV_HUGEPAGE); // a hint only
#else
        (void)largeHead;
#endif
    }
    return start;
}

} // namespace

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

std::size_t Pages::sizeFor(std::size_t bytes)
{
    constexpr std::size_t kSmall = 4096;
    if (bytes >= kLargeFrom)
        return (bytes + kLarge - 1) / kLarge * kLarge;
    return (bytes + kSmall - 1) / kSmall * kSmall;
}

Pages::Pages(std::size_t bytes)
{
    if (bytes == 0)
        return;
    m_data = map(bytes);
    m_size = bytes;
}

Pages::Pages(std::size_t bytes, std::size_t largeHead)
{
    if (bytes == 0)
        return;
    m_data = map(bytes, largeHead);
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

void *allocateLarge(std::size_t bytes)
{
    if (bytes < Pages::kLargeFrom)
        return ::operator new(bytes);
    return map(Pages::sizeFor(bytes));
}

void freeLarge(void *p, std::size_t bytes) noexcept
{
    if (!p)
        return;
    if (bytes < Pages::kLargeFrom)
        ::operator delete(p);
    else
        ::munmap(p, Pages::sizeFor(bytes));
}

} // namespace mem
