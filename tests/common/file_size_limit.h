// Stands in for a full disk: while one lives, this process cannot write files past a size.
#pragma once

#include <csignal>

#include <sys/resource.h>

class ScopedFileSizeLimit {
public:
    // A write past the limit fails (EFBIG) instead of raising SIGXFSZ.
    explicit ScopedFileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        if (getrlimit(RLIMIT_FSIZE, &saved) == 0) {
            rlimit small = saved;
            small.rlim_cur = bytes;
            active = setrlimit(RLIMIT_FSIZE, &small) == 0;
        }
    }
    ~ScopedFileSizeLimit()
    {
        if (active) {
            setrlimit(RLIMIT_FSIZE, &saved);
        }
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

    bool isActive() const { return active; }

private:
    rlimit saved{};
    bool active = false;
};
