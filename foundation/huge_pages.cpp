#include "foundation/huge_pages.h"

#include <cstdint>

#include <sys/mman.h>

namespace cardo {

void adviseHugePages(void *data, std::size_t bytes)
{
#if defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kStretch = std::uintptr_t(2) << 20;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t from = (begin + kStretch - 1) & ~(kStretch - 1);
    const std::uintptr_t to = (begin + bytes) & ~(kStretch - 1);
    if (data != nullptr && to > from) {
        // Only advice: where the kernel cannot follow it, the pages stay as they are.
        madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
    }
#else
    (void)data;
    (void)bytes;
#endif
}

} // namespace cardo
