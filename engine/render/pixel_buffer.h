// PixelBuffer: the bytes of a picture's pixels, read like a std::vector<uint8_t> (data, size,
// indexing, iteration, assign, resize, comparison). Unlike a vector it can take over a block that
// a decoder allocated with malloc, so decoded pixels are never copied into fresh storage.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace engine {

class PixelBuffer {
  public:
    using value_type = uint8_t;
    using size_type = size_t;
    using iterator = uint8_t*;
    using const_iterator = const uint8_t*;
    using reference = uint8_t&;
    using const_reference = const uint8_t&;

    PixelBuffer() = default;
    explicit PixelBuffer(size_t count, uint8_t value = 0) { assign(count, value); }
    PixelBuffer(std::initializer_list<uint8_t> bytes) { assign(bytes.begin(), bytes.end()); }
    // NOLINTNEXTLINE(google-explicit-constructor): a vector of bytes is a buffer of them
    PixelBuffer(const std::vector<uint8_t>& bytes) { assign(bytes.begin(), bytes.end()); }
    PixelBuffer(const PixelBuffer& other) { assign(other.begin(), other.end()); }
    PixelBuffer(PixelBuffer&& other) noexcept;
    PixelBuffer& operator=(const PixelBuffer& other);
    PixelBuffer& operator=(PixelBuffer&& other) noexcept;
    ~PixelBuffer();

    // Takes over `count` bytes at `bytes`, a block from malloc (or null with 0): the buffer
    // frees it.
    static PixelBuffer adopt(uint8_t* bytes, size_t count);

    uint8_t* data() { return data_; }
    const uint8_t* data() const { return data_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    uint8_t& operator[](size_t i) { return data_[i]; }
    const uint8_t& operator[](size_t i) const { return data_[i]; }
    iterator begin() { return data_; }
    iterator end() { return data_ + size_; }
    const_iterator begin() const { return data_; }
    const_iterator end() const { return data_ + size_; }

    void clear();
    // Throws std::bad_alloc when the memory cannot be had, as a vector would.
    void resize(size_t count, uint8_t value = 0);
    void assign(size_t count, uint8_t value);
    template <std::input_iterator It> void assign(It first, It last) {
        const auto count = size_t(std::distance(first, last));
        reserveExactly(count);
        size_ = count;
        for (size_t i = 0; i < count; ++i, ++first)
            data_[i] = uint8_t(*first);
    }

    friend bool operator==(const PixelBuffer& a, const PixelBuffer& b);
    friend bool operator!=(const PixelBuffer& a, const PixelBuffer& b) { return !(a == b); }

  private:
    // Storage for exactly `count` bytes; what was there is kept up to the smaller size.
    void reserveExactly(size_t count);

    uint8_t* data_ = nullptr;
    size_t size_ = 0;
};

} // namespace engine
