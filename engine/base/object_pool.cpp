#include "engine/base/object_pool.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define TARVOLIN_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARVOLIN_POOL_OFF 1
#endif
#endif

namespace engine::object_pool {

namespace {

constexpr size_t kGrain = 16;    // size classes step by this (and objects are aligned to it)
constexpr size_t kLargest = 512; // larger objects come from the heap
constexpr size_t kClasses = kLargest / kGrain;
// Small enough that a scene of a few hundred nodes holds little more than it uses. (Unused where
// the sanitizers turn the pool off.)
[[maybe_unused]] constexpr size_t kChunk = 64 * 1024;

struct FreeObject {
    FreeObject* next;
};

struct SizeClass {
    FreeObject* free = nullptr;
    char* next = nullptr; // the unused rest of this class's newest chunk
    char* end = nullptr;
};

struct Pool {
    std::mutex mutex;
    SizeClass classes[kClasses];
    size_t bytes = 0;
    // Chunks are never given back: freed objects wait for their class to need them again.
};

Pool& pool() {
    // Never destroyed: objects may be freed during static destruction.
    static Pool* p = new Pool();
    return *p;
}

} // namespace

void* allocate(size_t bytes) {
#ifdef TARVOLIN_POOL_OFF
    return ::operator new(bytes);
#else
    if (bytes == 0) bytes = 1;
    if (bytes > kLargest) return ::operator new(bytes);
    const size_t index = (bytes - 1) / kGrain;
    const size_t size = (index + 1) * kGrain;
    Pool& p = pool();
    std::lock_guard<std::mutex> lock(p.mutex);
    SizeClass& c = p.classes[index];
    if (FreeObject* o = c.free) {
        c.free = o->next;
        return o;
    }
    if (c.next == nullptr || size_t(c.end - c.next) < size) {
        char* memory = static_cast<char*>(std::aligned_alloc(kGrain, kChunk));
        if (!memory) throw std::bad_alloc();
        p.bytes += kChunk;
        c.next = memory;
        c.end = memory + kChunk;
    }
    void* o = c.next;
    c.next += size;
    return o;
#endif
}

void release(void* o, size_t bytes) noexcept {
    if (!o) return;
#ifdef TARVOLIN_POOL_OFF
    ::operator delete(o);
    (void)bytes;
#else
    if (bytes == 0) bytes = 1;
    if (bytes > kLargest) {
        ::operator delete(o);
        return;
    }
    Pool& p = pool();
    std::lock_guard<std::mutex> lock(p.mutex);
    SizeClass& c = p.classes[(bytes - 1) / kGrain];
    auto* f = static_cast<FreeObject*>(o);
    f->next = c.free;
    c.free = f;
#endif
}

size_t chunkBytes() {
    Pool& p = pool();
    std::lock_guard<std::mutex> lock(p.mutex);
    return p.bytes;
}

} // namespace engine::object_pool
