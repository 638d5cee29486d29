#include "server_api/codec/large_buffers.h"

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstddef>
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

namespace {

// The stretch that growHeapOnHugePages gave the heap; empty without one.
struct HeapStretch
{
    std::uintptr_t from = 0;
    std::uintptr_t to = 0;
};

HeapStretch &heapStretch()
{
    static HeapStretch stretch;
    return stretch;
}

} // namespace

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
            heapStretch() = {from, to};
        }
#endif
    });
}

void backHeapStretch(std::size_t bytes)
{
#if defined(__GLIBC__) && defined(MADV_POPULATE_WRITE)
    const HeapStretch stretch = heapStretch();
    const std::uintptr_t to = std::min(stretch.to, stretch.from + (bytes & ~(std::uintptr_t(2 << 20) - 1)));
    if (to > stretch.from) {
        // Pages already backed are left as they are; a kernel without the request changes nothing.
        madvise(reinterpret_cast<void *>(stretch.from), to - stretch.from, MADV_POPULATE_WRITE);
    }
#else
    (void)bytes;
#endif
}

} // namespace cardo
