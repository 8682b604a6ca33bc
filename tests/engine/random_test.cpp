// The game's generator against the C library's own lrand48 from the same state: the orders a
// level deals depend on every draw being the same as on the phone.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/random.h"

namespace {

// Sets the C library's lrand48 state to a 48-bit value.
void setLibcState(uint64_t state) {
    unsigned short words[3] = {static_cast<unsigned short>(state),
                               static_cast<unsigned short>(state >> 16),
                               static_cast<unsigned short>(state >> 32)};
    seed48(words);
}

// The C library's state, read back through seed48 (which answers the state it replaces).
uint64_t libcState() {
    unsigned short scratch[3] = {0, 0, 0};
    const unsigned short* old = seed48(scratch);
    const uint64_t state = old[0] | (uint64_t(old[1]) << 16) | (uint64_t(old[2]) << 32);
    setLibcState(state);
    return state;
}

TEST(GameRandom, DrawsWhatTheCLibraryDrawsFromTheUnseededState) {
    engine::Lrand48 ours;
    setLibcState(0x1234ABCD330EULL); // the phone's unseeded state
    for (int i = 0; i < 100000; ++i)
        ASSERT_EQ(ours.next(), lrand48()) << "draw " << i;
    EXPECT_EQ(ours.state(), libcState());
    // The first draws themselves, so that a changed starting state cannot pass unseen.
    engine::Lrand48 fresh;
    EXPECT_EQ(fresh.next(), 851401618);
    EXPECT_EQ(fresh.next(), 1804928587);
    EXPECT_EQ(fresh.next(), 758783491);
}

TEST(GameRandom, SeedingMatchesSrand48AndResetReturnsToTheStart) {
    for (const long seed : {0L, 1L, 7L, 123456789L, -1L, 2147483647L, -2147483648L}) {
        SCOPED_TRACE(seed);
        engine::Lrand48 ours;
        ours.seed(static_cast<int32_t>(seed));
        srand48(seed);
        EXPECT_EQ(ours.state(), libcState());
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ(ours.next(), lrand48()) << "draw " << i;
        EXPECT_EQ(ours.nextUnit(), lrand48() / 2147483648.0);
    }
    engine::Lrand48 drawn;
    drawn.seed(99);
    drawn.next();
    drawn.reset();
    EXPECT_EQ(drawn.state(), engine::Lrand48().state());
}

} // namespace
