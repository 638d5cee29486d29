#include "server_api/codec/large_buffers.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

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

} // namespace cardo
