// Storage for the many small objects a scene is made of (nodes, actions): objects of one size
// class lie side by side in large chunks, in the order they were made, without a heap header
// between them. A frame walks them in about that order, so what it reads is dense and the
// processor's prefetching follows it; freed objects are reused by their class. Thread-safe.
// Under AddressSanitizer every object comes from the ordinary heap, so that use after free and
// overflows are still caught.
#pragma once

#include <cstddef>

namespace engine::object_pool {

// Memory for one object of `bytes` bytes (any size; large ones come from the heap).
void* allocate(size_t bytes);
// Gives back what allocate(bytes) returned, with the same `bytes`.
void release(void* p, size_t bytes) noexcept;

// Bytes held in chunks (used or free), for tests and benchmarks.
size_t chunkBytes();

} // namespace engine::object_pool
