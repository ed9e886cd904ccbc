/*
 * Gives the whole pages inside a byte range back to the system with madvise, and returns where the
 * given-back stretch starts.
 */
#include "platform/memory_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

unsigned char* DiscardWholePages(unsigned char* begin, unsigned char* end) {
    static const uintptr_t pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    if (!begin || !end || end <= begin || pageSize == 0) return end;
    // Begin rounds up and end rounds down: with 4096-byte pages, 0x1010 to 0x3100 leaves just the
    // page 0x2000 to 0x3000.
    const uintptr_t first = (reinterpret_cast<uintptr_t>(begin) + pageSize - 1) / pageSize * pageSize;
    const uintptr_t last = reinterpret_cast<uintptr_t>(end) / pageSize * pageSize;
    if (first >= last) return end;
    // Only a hint: when the system declines, the pages simply stay resident.
    if (madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED) != 0) return end;
    return reinterpret_cast<unsigned char*>(first);
}
