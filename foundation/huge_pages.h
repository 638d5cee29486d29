#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

namespace cardo {

// Asks that the whole 2 MB stretches of a buffer be backed by huge pages, where the kernel gives
// them on request; for a buffer of many megabytes, before its pages are first touched. A pass over
// such a buffer then misses the processor's cache of address translations once every 2 MB instead
// of once every 4 KB page, and each miss reads page tables from memory (on a virtual machine, two
// sets of them): for a sort or a filter of a million rows, a large part of its time. Changes
// nothing else, and nothing at all for buffers of less than a stretch or where huge pages are not
// offered. Not for a mapping that mremap grows: the advice splits it where the stretches begin and
// end, and a mapping in pieces cannot be remapped.
void adviseHugePages(void *data, std::size_t bytes);

// Room for n values in v, asked for on huge pages when it is that large (see adviseHugePages): for
// a large array that is filled right after. The values already in v are kept.
template <typename T> void reserveOnHugePages(std::vector<T> &v, std::size_t n)
{
    if (n <= v.capacity()) {
        return;
    }
    std::vector<T> room;
    room.reserve(n);
    adviseHugePages(room.data(), n * sizeof(T));
    room.insert(room.end(), std::make_move_iterator(v.begin()), std::make_move_iterator(v.end()));
    v.swap(room);
}

} // namespace cardo
