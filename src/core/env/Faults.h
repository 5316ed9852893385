#pragma once

#include <QtGlobal>

#include <functional>
#include <sys/types.h>

// A seam for tests and the crash benchmark: the file layer asks it before, inside and after
// each step of a save (and before each step of reading a crash sidecar), and can be told to
// fail a step (as a full disk or a broken device would) or to stop there as a crash would.
// With no probe installed every step simply runs.
namespace faults {

enum class Step {
    // An archive overwrite.
    SidecarWrite,
    SidecarSync,
    SidecarFolderSync,
    RecordWrite,
    RecordSync,
    SidecarRemoval,
    // Putting the old record back after a failed overwrite.
    RestoreWrite,
    RestoreSync,
    // Reading a sidecar left by a crash, at an archive's open.
    SidecarOpen,
    SidecarStatus,
    SidecarRead,
    // An append.
    AppendWrite,
    AppendSync,
    // A whole-file replacement.
    TemporaryWrite,
    TemporarySync,
    Rename,
    FolderSync,
};

enum class Moment {
    Before,
    Inside, // a write has put its first part down (up to a page boundary, or half of it)
    After,
};

struct Answer {
    enum Kind {
        Go,    // run the step
        Fail,  // the step fails with `error` (at Inside: after its first part was written)
        Crash, // the program stops here, leaving the files as they are
    };
    Kind kind = Go;
    int error = 0;
};

// Thrown for Answer::Crash: it is no FileError, so no failure handling runs on the way out,
// as none would in a program that died. Tests catch it; the crash benchmark's probe ends its
// process instead of answering Crash.
struct SimulatedCrash {};

using Probe = std::function<Answer(Step, Moment)>;
// Installs the probe for this process (an empty one removes it).
void setProbe(Probe probe);
bool active();
// What the probe says of a step; Go when none is installed.
Answer ask(Step step, Moment moment);

// Asks and acts: returns normally for Go, throws SimulatedCrash for Crash, and for Fail sets
// errno and returns false, so the caller takes its own failure path.
bool pass(Step step, Moment moment);

// One write of a save, asked of the probe before, inside and after it; with a probe installed
// the write is cut in two where a power cut tends to cut it (the first page boundary inside it,
// else half-way), so that Inside finds a record half new and half old.
bool write(int fd, const char *data, qint64 size, off_t position, Step step);
// One data sync of a save (fdatasync), asked of the probe before and after it.
bool sync(int fd, Step step);

} // namespace faults
