// Deterministic random numbers.
//
// Lrand48 reproduces the POSIX lrand48 sequence exactly on every platform, starting from the
// unseeded state of the phone's C library, so a level deals the same orders everywhere.
// The game owns one instance (gameRandom()); visual effects use their own EffectRandom so that
// they never shift the game's sequence.
#pragma once

#include <cstdint>

namespace engine {

class Lrand48 {
  public:
    static constexpr uint64_t kUnseededState = 0x1234ABCD330EULL;

    // Next value in [0, 2^31).
    int32_t next() {
        state_ = (0x5DEECE66DULL * state_ + 0xBULL) & ((1ULL << 48) - 1);
        return static_cast<int32_t>(state_ >> 17);
    }
    // u = r / 2^31 in [0, 1).
    double nextUnit() { return next() / 2147483648.0; }

    void seed(int32_t s) {
        state_ = (static_cast<uint64_t>(static_cast<uint32_t>(s)) << 16) | 0x330E;
    }
    void reset() { state_ = kUnseededState; }
    uint64_t state() const { return state_; }

  private:
    uint64_t state_ = kUnseededState;
};

// The game's one generator. Reset it when a fresh game starts (tests do so per case).
Lrand48& gameRandom();

// A small generator for particles and other effects.
class EffectRandom {
  public:
    explicit EffectRandom(uint32_t seed = 0x9E3779B9u) : s_(seed ? seed : 1) {}
    uint32_t next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    float unit() { return (next() >> 8) * (1.0f / 16777216.0f); } // [0, 1)
    float signedUnit() { return unit() * 2.0f - 1.0f; }           // [-1, 1)

  private:
    uint32_t s_;
};

} // namespace engine
