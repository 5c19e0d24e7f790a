// Large, freshly allocated blocks of a big program's data backed by huge pages where the system offers them.
#pragma once

#include <cstddef>
#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace LargePages {
// The huge page size of the usual systems; a block is advised in whole pages of it.
constexpr std::size_t PageBytes = std::size_t(2) << 20;

// A million-move program fills some hundred megabytes once while it loads; touched page by small page, the
// kernel's faults take a good part of the loading. Only the whole huge pages inside the block are advised;
// elsewhere, or where the system declines, nothing changes.
inline void advise(const void* data, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + PageBytes - 1) & ~(PageBytes - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(PageBytes - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}
} // namespace LargePages
