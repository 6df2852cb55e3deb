// The process's memory: large blocks kept in mappings of their own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/platform/Memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CARDSHOP_SANITIZED_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define CARDSHOP_SANITIZED_ALLOCATOR 1
#endif

namespace {

// Written through, so the compiler keeps each allocation and its release.
void* volatile g_sink = nullptr;

void* Touched(std::size_t bytes) {
    void* p = std::malloc(bytes);
    if (p) std::memset(p, 0x5a, bytes);
    g_sink = p;
    return p;
}

}  // namespace

#if defined(__GLIBC__) && !defined(CARDSHOP_SANITIZED_ALLOCATOR)
TEST(MemoryTest, LargeBlocksStayApartAfterLargerOnesWereFreed) {
    engine::KeepLargeBlocksApart();
    // A freed 8 MiB block would otherwise raise the allocator's mapping
    // size past 8 MiB, and the blocks below come from the heap.
    std::free(Touched(8u << 20));
    for (const std::size_t bytes : {engine::kLargeBlockBytes, std::size_t{512} << 10, std::size_t{4} << 20}) {
        SCOPED_TRACE(bytes);
        const std::size_t mappedBefore = mallinfo2().hblkhd;
        void* block = Touched(bytes);
        ASSERT_NE(block, nullptr);
        EXPECT_GE(mallinfo2().hblkhd, mappedBefore + bytes) << "the block came from the heap";
        std::free(block);
        EXPECT_EQ(mallinfo2().hblkhd, mappedBefore) << "the freed block's mapping was kept";
    }
    // Smaller blocks still come from the heap.
    const std::size_t mappedBefore = mallinfo2().hblkhd;
    void* small = Touched(engine::kLargeBlockBytes / 2);
    EXPECT_EQ(mallinfo2().hblkhd, mappedBefore);
    std::free(small);
}
#endif
