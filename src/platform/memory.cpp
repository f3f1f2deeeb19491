#include "platform/memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace dosewick {

void keepFreedMemoryForReuse()
{
#if defined(__GLIBC__)
    // Blocks below 32 MiB come from the heap, where they can be reused, and up to 64 MiB free at
    // its top stays there. Both only move limits that the C library would otherwise adjust as it goes.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

} // namespace dosewick
