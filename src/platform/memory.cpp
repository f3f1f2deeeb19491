#include "platform/memory.h"

#include <cstdlib> // defines __GLIBC__ where the C library is glibc; without it the test below never holds

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace dosewick {

bool keepFreedMemoryForReuse()
{
#if defined(__GLIBC__)
    // Blocks below 32 MiB come from the heap, where they can be reused, and up to 64 MiB free at
    // its top stays there. Both only move limits that the C library would otherwise adjust as it goes.
    bool taken = mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024) == 1;
    taken = mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024) == 1 && taken;
    // The heap grows by 64 MiB of address space at a time and keeps as much when it shrinks: a
    // list read again and again (10,000 names) otherwise gives its pages back and faults them in on
    // every read. Pages never touched cost no memory.
    return mallopt(M_TOP_PAD, 64 * 1024 * 1024) == 1 && taken;
#else
    return false;
#endif
}

} // namespace dosewick
