#pragma once
// The process's memory.
//
// ReturnFreeMemory: hands the allocator's wholly free pages back to the
// system, so they no longer count as resident. The allocator returns only
// the top of its heap by itself; big buffers freed below live blocks (decoded
// pictures once the GPU holds them, a scene's loading data) stay resident
// until this is called. It walks the allocator's free blocks (about a
// millisecond for a heap of a hundred megabytes): for after much was freed,
// not for every frame. Does nothing where the C library has no such call.
namespace engine {

void ReturnFreeMemory();

}  // namespace engine
