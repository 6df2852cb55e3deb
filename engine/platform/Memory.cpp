#include "engine/platform/Memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void KeepLargeBlocksApart() {
#if defined(__GLIBC__)
    // Setting the size fixes it: glibc no longer raises it as blocks are freed.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargeBlockBytes));
#endif
}

void ReturnFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine
