#pragma once

#include <cstddef>

namespace cardo {

// Sets the process's allocator up for the buffers of large replies: a data packet of many
// megabytes passes through several buffers of its size (the packet, its Base64 text, the
// envelope, the parsed text), and by default each one above a few hundred kilobytes is mapped
// fresh from the system and returned when freed, so that every read pays again for its pages on
// first touch (on a virtual machine, more than the work itself). Buffers of up to 64 MB are then
// kept in the heap for reuse, and up to 256 MB of freed memory is kept before it goes back. For
// the programs' main (client and server) before their first large read; calls after the first
// do nothing.
void keepLargeBuffersForReuse();

// Grows the heap once by a stretch that the kernel may back with transparent huge pages (where
// it allows them on request): the client's start creates its windows, style rules and data
// modules out of tens of thousands of small blocks, and each fresh 4 KB page of heap that they
// touch costs a page fault, on a virtual machine tens of microseconds each, more than the work
// itself. With huge pages the same stretch costs a few faults. Only the address range is
// reserved: pages are still backed on first touch, two megabytes at a time. After
// keepLargeBuffersForReuse (so that the stretch is never trimmed back) and before the
// application object; later calls do nothing.
void growHeapOnHugePages();

// Backs the first bytes of that stretch at once (rounded down to whole huge pages), for a thread
// that has nothing else to do while it waits: the allocations that come after it find their pages
// in place instead of faulting them in as they first touch them. Does nothing without the stretch
// or where the kernel cannot be asked for it.
void backHeapStretch(std::size_t bytes);

} // namespace cardo
