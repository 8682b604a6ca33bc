// A small fixed-seed generator for the texture noise in the pictures, so every run draws the
// same bytes (nothing here may depend on the clock or on the order the pictures are drawn in).
#pragma once

#include <cstdint>
#include <string_view>

namespace art {

class Rng {
  public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    // Seeded from a name, so each picture has its own stream whatever is drawn before it.
    explicit Rng(std::string_view name) : state_(0xcbf29ce484222325ull) {
        for (char c : name)
            state_ = (state_ ^ uint8_t(c)) * 0x100000001b3ull;
    }

    uint64_t next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // Uniform in [lo, hi).
    double uniform(double lo, double hi) {
        return lo + (hi - lo) * double(next() >> 11) * 0x1.0p-53;
    }
    // Uniform integer in [lo, hi].
    int range(int lo, int hi) { return lo + int(next() % uint64_t(hi - lo + 1)); }

  private:
    uint64_t state_;
};

} // namespace art
