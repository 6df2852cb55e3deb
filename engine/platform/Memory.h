#pragma once
// The process's memory.
//
// KeepLargeBlocksApart: makes every block of 128 KiB or more the allocator
// hands out a mapping of its own, returned to the system as soon as it is
// freed. By default glibc raises that size each time such a block is freed,
// up to the largest freed so far (32 MiB), so after a few decoded pictures
// or a driver's scratch textures every later large block comes from the heap,
// where the space it leaves when freed stays resident below live blocks.
// Blocks below that size (the driver's per-frame scene data among them) keep
// coming from the heap. Call it first thing in main, before other threads
// start. Does nothing where the C library has no such setting.
//
// ReturnFreeMemory: hands the allocator's wholly free pages back to the
// system, so they no longer count as resident. The allocator returns only
// the top of its heap by itself; big buffers freed below live blocks (decoded
// pictures once the GPU holds them, a scene's loading data) stay resident
// until this is called. It walks the allocator's free blocks (about a
// millisecond for a heap of a hundred megabytes): for after much was freed,
// not for every frame. Does nothing where the C library has no such call.
#include <cstddef>

namespace engine {

inline constexpr std::size_t kLargeBlockBytes = 128 * 1024;

void KeepLargeBlocksApart();
void ReturnFreeMemory();

}  // namespace engine
