#include "common/PaintHelpers.h"

#include <QThreadPool>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace forms {

void keepPaintHelpers()
{
    QThreadPool::globalInstance()->setExpiryTimeout(-1);
}

void startPaintHelpers()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    // Each task waits for the others, so the pool starts a thread for every one. The wait is
    // bounded: a pool that could not start them all still ends its tasks.
    struct Meeting {
        std::mutex mutex;
        std::condition_variable all;
        int waiting;
    };
    QThreadPool *pool = QThreadPool::globalInstance();
    auto meeting = std::make_shared<Meeting>();
    meeting->waiting = pool->maxThreadCount();
    for (int i = pool->maxThreadCount(); i > 0; --i) {
        pool->start([meeting] {
            std::unique_lock lock(meeting->mutex);
            if (--meeting->waiting == 0)
                meeting->all.notify_all();
            else
                meeting->all.wait_for(lock, std::chrono::seconds(1),
                                      [&] { return meeting->waiting <= 0; });
        });
    }
}

} // namespace forms
