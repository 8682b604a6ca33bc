/*
 * Owns one malloc-family block and its byte count. Resizing and assigning go through
 * reserveExactly, which changes the block while its caller then sets size_. Blocks are released
 * with free, so adopted and self-made ones are handled alike.
 */
#include "engine/render/pixel_buffer.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace engine {

PixelBuffer::PixelBuffer(PixelBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

PixelBuffer& PixelBuffer::operator=(const PixelBuffer& other) {
    if (this != &other) assign(other.begin(), other.end());
    return *this;
}

PixelBuffer& PixelBuffer::operator=(PixelBuffer&& other) noexcept {
    if (this != &other) {
        std::free(data_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

PixelBuffer::~PixelBuffer() { std::free(data_); }

PixelBuffer PixelBuffer::adopt(uint8_t* bytes, size_t count) {
    PixelBuffer buffer;
    buffer.data_ = bytes;
    buffer.size_ = bytes ? count : 0;
    return buffer;
}

void PixelBuffer::clear() {
    std::free(data_);
    data_ = nullptr;
    size_ = 0;
}

void PixelBuffer::reserveExactly(size_t count) {
    if (count == 0) {
        clear();
        return;
    }
    if (count == size_) return;
    void* grown = std::realloc(data_, count);
    // A failed realloc leaves the old block and size_ untouched, so the buffer stays valid after
    // the throw.
    if (!grown) throw std::bad_alloc();
    data_ = static_cast<uint8_t*>(grown);
}

void PixelBuffer::resize(size_t count, uint8_t value) {
    const size_t old = size_;
    reserveExactly(count);
    // Growing from 4 to 6 bytes fills only bytes 4 and 5; shrinking fills nothing.
    if (count > old) std::memset(data_ + old, value, count - old);
    size_ = count;
}

void PixelBuffer::assign(size_t count, uint8_t value) {
    reserveExactly(count);
    size_ = count;
    if (count) std::memset(data_, value, count);
}

bool operator==(const PixelBuffer& a, const PixelBuffer& b) {
    // Empty buffers may hold null, which memcmp must not be given even for zero bytes.
    return a.size_ == b.size_ && (a.size_ == 0 || std::memcmp(a.data_, b.data_, a.size_) == 0);
}

} // namespace engine
