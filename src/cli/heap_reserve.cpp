#include "heap_reserve.h"

#include <cstdlib> // defines __GLIBC__ where it applies

#if defined(__GLIBC__) && defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include <cstdint>
#include <cstdlib>

void ReserveHeapFor(long long fileBytes)
{
    // The tree, the file's bytes and the output buffers take about three times the file, and a
    // write reads and writes it twice. Faulting all that in page by page costs more than the
    // parsing: grow the heap once, ask for huge pages there, and keep freed blocks in it so the
    // second pass reuses the first one's memory.
    constexpr size_t Huge = size_t(2) << 20;
    constexpr size_t Chunk = size_t(24) << 20; // below the largest block glibc takes from the heap
    const size_t size = std::min(size_t(fileBytes) * 4 + (size_t(16) << 20), size_t(1) << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, int(std::min(size * 2, size_t(1) << 30)));

    const uintptr_t bottom = reinterpret_cast<uintptr_t>(sbrk(0));
    std::vector<void*> blocks;
    for (size_t got = 0; got < size; got += Chunk)
        blocks.push_back(std::malloc(Chunk));
    const uintptr_t top = reinterpret_cast<uintptr_t>(sbrk(0));
    const uintptr_t start = (bottom + Huge - 1) & ~uintptr_t(Huge - 1);
    const uintptr_t end = top & ~uintptr_t(Huge - 1);
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    for (void* block : blocks)
        std::free(block);
}
#else
void ReserveHeapFor(long long)
{
}
#endif
