#pragma once

#include <cstddef>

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

    Pages() = default;
    // Throws std::bad_alloc when the system has no room.
    explicit Pages(std::size_t bytes);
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

} // namespace mem
