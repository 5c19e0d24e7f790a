// A small read-only or full file system for a forked child, mounted in a user and mount namespace of its own.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace scratchdisk {

// The child could not make a mount namespace of its own (the system lets no user make one).
constexpr int NoNamespace = 13;

inline bool writeProcFile(const char* path, const std::string& text)
{
    const int fd = open(path, O_WRONLY);
    const bool written = fd >= 0 && write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (fd >= 0) {
        close(fd);
    }
    return written;
}

// Only in a forked child, which has one thread: as any user may, it makes a user and mount namespace of its own and
// mounts a 64 KiB file system on folder, read-only or filled to its last block.
inline bool mountScratchDisk(const std::string& folder, bool readOnly)
{
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !writeProcFile("/proc/self/setgroups", "deny")
        || !writeProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1")
        || !writeProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")
        || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || mount("tmpfs", folder.c_str(), "tmpfs", readOnly ? MS_RDONLY : 0, "size=64k") != 0) {
        return false;
    }
    if (!readOnly) {
        FILE* filler = std::fopen((folder + "/filler").c_str(), "wb");
        static const char block[4096] = {};
        while (filler != nullptr && std::fwrite(block, 1, sizeof block, filler) == sizeof block
               && std::fflush(filler) == 0) {}
        if (filler != nullptr) {
            std::fclose(filler);
        }
    }
    return true;
}

} // namespace scratchdisk
