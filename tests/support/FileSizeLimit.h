#pragma once

#include <csignal>
#include <sys/resource.h>

// While it lives, no file of this process may grow beyond `bytes`: a write past the limit fails
// with EFBIG, as on a full disk (the signal the system would send instead is ignored, unless
// the test leaves that to the program). The limit only touches regular files, so the test's
// own output through a pipe goes on; keep the scope to the call under test all the same.
class FileSizeLimit {
public:
    enum class Signal { Ignored, AsTheProgramLeftIt };

    explicit FileSizeLimit(rlim_t bytes, Signal signal = Signal::Ignored)
    {
        ::sigaction(SIGXFSZ, nullptr, &m_oldAction);
        if (signal == Signal::Ignored)
            std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        struct rlimit limited = m_old;
        limited.rlim_cur = bytes;
        m_active = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        ::sigaction(SIGXFSZ, &m_oldAction, nullptr);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool active() const { return m_active; }

private:
    struct rlimit m_old = {};
    struct sigaction m_oldAction = {};
    bool m_active = false;
};
