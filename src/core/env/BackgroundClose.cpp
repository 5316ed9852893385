#include "core/env/BackgroundClose.h"

#include "core/env/FileIo.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs {
namespace {

// One per process, never destroyed: its thread may still wait when the program ends. A child
// made by fork() has none of its parent's threads and may have copied the lock held, so it
// starts its own.
struct Closer {
    pid_t owner = ::getpid();
    std::mutex lock;
    std::condition_variable wake;
    std::vector<int> pending;

    void serve()
    {
        std::vector<int> now;
        for (;;) {
            {
                std::unique_lock held(lock);
                wake.wait(held, [this] { return !pending.empty(); });
                now.swap(pending);
            }
            for (const int fd : now)
                fileio::close(fd);
            now.clear();
        }
    }
};

std::atomic<Closer *> g_closer{nullptr};

Closer *closer()
{
    Closer *current = g_closer.load(std::memory_order_acquire);
    if (current && current->owner == ::getpid())
        return current;
    auto *made = new Closer;
    if (!g_closer.compare_exchange_strong(current, made, std::memory_order_acq_rel)) {
        delete made;
        return current && current->owner == ::getpid() ? current : nullptr;
    }
    try {
        std::thread([made] { made->serve(); }).detach();
    } catch (const std::system_error &) {
        made->owner = 0; // no thread: every close happens at once
        return nullptr;
    }
    return made;
}

} // namespace

void closeRemovedLater(int fd)
{
    if (fd < 0)
        return;
    Closer *c = closer();
    if (!c) {
        fileio::close(fd);
        return;
    }
    {
        const std::lock_guard held(c->lock);
        c->pending.push_back(fd);
    }
    c->wake.notify_one();
}

} // namespace fs
