#include "foundation/column_buffer.h"

#include <mutex>
#include <vector>

namespace cardo {

namespace {

// At most this much is kept, in mappings of at most a quarter of it each.
constexpr std::size_t kColBufKeptBytes = 96 * 1024 * 1024;
constexpr std::size_t kColBufMaxKept = 64;

struct ColBufMapping
{
    void *address;
    std::size_t bytes;
};

struct ColBufCache
{
    std::mutex mutex;
    std::vector<ColBufMapping> kept;
    std::size_t bytes = 0;
};

ColBufCache &colBufCache()
{
    static ColBufCache *cache = new ColBufCache; // outlives every buffer freed at exit
    return *cache;
}

} // namespace

void *takeColumnMapping(std::size_t bytes)
{
    ColBufCache &cache = colBufCache();
    ColBufMapping picked{nullptr, 0};
    {
        std::lock_guard<std::mutex> lock(cache.mutex);
        // The smallest that holds the bytes, and not so large that most of it would be given back.
        std::size_t best = cache.kept.size();
        for (std::size_t i = 0; i < cache.kept.size(); ++i) {
            const std::size_t size = cache.kept[i].bytes;
            if (size >= bytes && size / 4 <= bytes &&
                (best == cache.kept.size() || size < cache.kept[best].bytes)) {
                best = i;
            }
        }
        if (best == cache.kept.size()) {
            return nullptr;
        }
        picked = cache.kept[best];
        cache.kept[best] = cache.kept.back();
        cache.kept.pop_back();
        cache.bytes -= picked.bytes;
    }
    if (picked.bytes == bytes) {
        return picked.address;
    }
    // Shrunk in place: the pages kept stay mapped, the rest go back.
    void *p = mremap(picked.address, picked.bytes, bytes, 0);
    if (p == MAP_FAILED) {
        munmap(picked.address, picked.bytes);
        return nullptr;
    }
    return p;
}

bool keepColumnMapping(void *mapping, std::size_t bytes)
{
    if (bytes > kColBufKeptBytes / 4) {
        return false;
    }
    ColBufCache &cache = colBufCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    if (cache.kept.size() >= kColBufMaxKept || cache.bytes + bytes > kColBufKeptBytes) {
        return false;
    }
    cache.kept.push_back({mapping, bytes});
    cache.bytes += bytes;
    return true;
}

} // namespace cardo
