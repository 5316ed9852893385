#include "core/lists/Workers.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <sched.h>

namespace lists {

namespace {

class Helpers {
public:
    ~Helpers()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        m_threads.clear(); // joined
    }

    // Hands task(1) .. task(count - 1) to the helpers and runs task(0) here; false, and
    // nothing run, when the helpers are busy with another pass.
    bool run(int count, const std::function<void(int)> &task)
    {
        std::unique_lock busy(m_busy, std::try_to_lock);
        if (!busy.owns_lock())
            return false;
        int handed = 0;
        {
            std::lock_guard lock(m_mutex);
            startUpTo(count - 1);
            handed = std::min<int>(count - 1, int(m_threads.size()));
            m_task = &task;
            m_next = 1;
            m_last = handed;
            m_running = handed;
            ++m_round;
        }
        m_wake.notify_all();
        task(0);
        // What no helper could take runs here.
        for (int i = handed + 1; i < count; ++i)
            task(i);
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [this] { return m_running == 0; });
        m_task = nullptr;
        return true;
    }

    void start(int wanted)
    {
        std::lock_guard lock(m_mutex);
        startUpTo(wanted);
    }

private:
    // Called with m_mutex held.
    void startUpTo(int wanted)
    {
        while (int(m_threads.size()) < std::min(wanted, kHelpers)) {
            try {
                m_threads.emplace_back([this] { serve(); });
            } catch (const std::system_error &) {
                return; // no thread to be had: the calling thread does that part
            }
        }
    }

    void serve()
    {
        // The memory allocator sets up its room for this thread at its first request: here,
        // rather than in the middle of the first pass.
        ::operator delete(::operator new(1));
        unsigned long seen = 0;
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return m_stopping || (m_round != seen && m_next <= m_last); });
            if (m_stopping)
                return;
            const int i = m_next++;
            if (m_next > m_last)
                seen = m_round;
            const std::function<void(int)> *task = m_task;
            lock.unlock();
            (*task)(i);
            lock.lock();
            if (--m_running == 0)
                m_done.notify_all();
        }
    }

    std::mutex m_busy; // one pass at a time uses the helpers
    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    const std::function<void(int)> *m_task = nullptr;
    int m_next = 0, m_last = 0, m_running = 0;
    unsigned long m_round = 0;
    bool m_stopping = false;
    std::vector<std::jthread> m_threads; // last: they end before what they use goes
};

Helpers &helpers()
{
    static Helpers kept;
    return kept;
}

} // namespace

int usableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

void startHelpers()
{
    // A pass reads no more parts at once than the processors it may use.
    helpers().start(std::min(kHelpers, usableProcessors() - 1));
}

void runTogether(int count, const std::function<void(int)> &task)
{
    if (count <= 0)
        return;
    if (count == 1 || !helpers().run(count, task)) {
        for (int i = 0; i < count; ++i)
            task(i);
    }
}

} // namespace lists
