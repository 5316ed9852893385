#pragma once

#include <functional>

// The helper threads of the archive passes: the parts of a large archive read at once, and the
// two halves of a large sort. They are started the first time they are wanted and stay with
// the process, waiting, so a search does not create and end its threads anew each time.
namespace lists {

// The helpers kept: the parts a pass reads at once, less the calling thread's.
constexpr int kHelpers = 3;

// The processors this process may run on now: the machine's, or fewer when it is held to some
// of them. A pass cut into more parts than that only makes them wait for each other.
int usableProcessors();

// Starts the helpers a pass over a large archive would take, unless they run already: for a
// window that is about to search, so that its first search does not wait for them.
void startHelpers();

// Runs task(0) .. task(count - 1) and returns when all have ended: task(0) on the calling
// thread, the others on the helpers. A task that cannot be handed to a helper (none could be
// started, or another pass holds them) runs on the calling thread after task(0). The tasks must
// not throw; each keeps its own failure for the caller.
void runTogether(int count, const std::function<void(int)> &task);

} // namespace lists
