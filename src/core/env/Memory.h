#pragma once

#include <cstddef>
#include <new>

namespace mem {

// Asks the system to make the pages of fresh memory ready for writing, in one call, before
// anything is written there. On a virtual machine every first write to a page of fresh memory
// stops the program for the system, which costs several times what this one call does for all
// of them at once. Only the page tables change, never a byte, so the memory may already be in
// use, even by another thread. A hint: nothing happens where the system cannot do it.
void readyPages(const void *start, std::size_t bytes);

// Memory taken from the system in whole pages and given back to it when it goes, whatever the
// memory allocator would keep: a list that held a large result gives its memory back when it
// lets the result go. A size of a whole number of large pages (2 MiB) starts at one and asks
// for them, so writing it costs one page fault every 2 MiB rather than every 4 KiB. Pages never
// written take no memory.
class Pages {
public:
    static constexpr std::size_t kLarge = std::size_t(2) << 20;
    // From this size on, fresh memory that is written through is best taken in large pages:
    // on a virtual machine the first write to each small page costs about 15 microseconds, so
    // 256 KiB of small pages cost as much as a dozen large ones.
    static constexpr std::size_t kLargeFrom = kLarge / 8;

    // The size to take for `bytes` that will be written through: whole large pages from
    // kLargeFrom on, whole small pages below.
    static std::size_t sizeFor(std::size_t bytes);

    Pages() = default;
    // Throws std::bad_alloc when the system has no room.
    explicit Pages(std::size_t bytes);
    // `bytes` (a whole number of large pages) whose first `largeHead` bytes, rounded up to
    // whole large pages, are taken in large pages and the rest in small ones: for memory
    // written through at its start and only here and there after it.
    Pages(std::size_t bytes, std::size_t largeHead);
    ~Pages();
    Pages(Pages &&other) noexcept;
    Pages &operator=(Pages &&other) noexcept;
    Pages(const Pages &) = delete;
    Pages &operator=(const Pages &) = delete;

    char *data() const { return m_data; }
    std::size_t size() const { return m_size; }

private:
    void release() noexcept;
    char *m_data = nullptr;
    std::size_t m_size = 0;
};

// Memory of `bytes` for a container written through: from Pages::kLargeFrom on in whole large
// pages of its own, given back to the system by freeLarge(); below that, the ordinary
// allocator's. Throws std::bad_alloc.
void *allocateLarge(std::size_t bytes);
void freeLarge(void *p, std::size_t bytes) noexcept;

// The allocator of a container that grows large and is written through, such as the rows of a
// long list: its first fill costs a page fault every 2 MiB, not every 4 KiB.
template <class T>
class LargeAllocator {
public:
    using value_type = T;
    LargeAllocator() = default;
    template <class U>
    LargeAllocator(const LargeAllocator<U> &) noexcept
    {
    }
    T *allocate(std::size_t n)
    {
        if (n > std::size_t(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T *>(allocateLarge(n * sizeof(T)));
    }
    void deallocate(T *p, std::size_t n) noexcept { freeLarge(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const LargeAllocator<U> &) const noexcept
    {
        return true;
    }
};

} // namespace mem
