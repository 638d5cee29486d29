#include "server_api/codec/large_buffers.h"

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cstdint>
#include <cstdlib>

#include <mutex>

namespace cardo {

void keepLargeBuffersForReuse()
{
    static std::once_flag once;
    std::call_once(once, [] {
#if defined(__GLIBC__)
        mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
    });
}

void growHeapOnHugePages()
{
    static std::once_flag once;
    std::call_once(once, [] {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
        constexpr std::size_t kStretch = std::size_t(48) << 20;
        constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
        auto *const before = static_cast<char *>(sbrk(0));
        // The next growth of the heap brings the whole stretch with it; the block that asks for it
        // is given back at once and stays in the heap's top, which is not trimmed. Volatile, so that
        // the compiler cannot drop the pair of calls.
        mallopt(M_TOP_PAD, int(kStretch));
        void *volatile block = std::malloc(kHugePage);
        std::free(block);
        mallopt(M_TOP_PAD, 128 * 1024);
        auto *const after = static_cast<char *>(sbrk(0));
        const std::uintptr_t from =
            (reinterpret_cast<std::uintptr_t>(before) + kHugePage - 1) & ~(kHugePage - 1);
        const std::uintptr_t to = reinterpret_cast<std::uintptr_t>(after) & ~(kHugePage - 1);
        if (before != reinterpret_cast<char *>(-1) && to > from) {
            // Where the kernel has no huge pages to give this changes nothing.
            madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
        }
#endif
    });
}

} // namespace cardo
