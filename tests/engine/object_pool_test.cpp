#include "engine/base/object_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace op = engine::object_pool;

namespace {

bool pooled() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
}

} // namespace

// Every size gets aligned memory of its own that holds what is written to it, pooled or not.
TEST(ObjectPool, EverySizeGetsAlignedMemoryOfItsOwn) {
    const size_t sizes[] = {1, 15, 16, 17, 100, 336, 511, 512, 513, 4096};
    std::vector<std::pair<unsigned char*, size_t>> held;
    for (int round = 0; round < 3; ++round) {
        for (size_t size : sizes) {
            auto* p = static_cast<unsigned char*>(op::allocate(size));
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u) << size;
            std::memset(p, int(size & 0xff), size);
            held.emplace_back(p, size);
        }
    }
    for (const auto& [p, size] : held)
        for (size_t i = 0; i < size; ++i)
            ASSERT_EQ(p[i], static_cast<unsigned char>(size & 0xff)) << size << " at " << i;
    for (const auto& [p, size] : held)
        op::release(p, size);
    op::release(nullptr, 8); // like delete of null: nothing
}

// What a frame relies on: objects of one size made one after another lie side by side, and a
// freed one is taken again by its size class.
TEST(ObjectPool, MakesOneSizeSideBySideAndReusesWhatIsFreed) {
    if (!pooled()) GTEST_SKIP() << "AddressSanitizer builds take every object from the heap";
    constexpr size_t kSize = 488; // class of 496 bytes, which no engine object here has
    std::vector<char*> made;
    for (int i = 0; i < 200; ++i)
        made.push_back(static_cast<char*>(op::allocate(kSize)));
    int adjacent = 0;
    for (size_t i = 1; i < made.size(); ++i)
        if (made[i] == made[i - 1] + 496) ++adjacent;
    EXPECT_GE(adjacent, 150);
    EXPECT_GT(op::chunkBytes(), 0u);

    char* freed = made[57];
    op::release(freed, kSize);
    EXPECT_EQ(op::allocate(kSize), freed);
    for (char* p : made)
        op::release(p, kSize);
}

TEST(ObjectPool, ThreadsNeverShareAnObject) {
    constexpr int kThreads = 4, kEach = 2000;
    std::vector<std::vector<int*>> got(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &got] {
            for (int i = 0; i < kEach; ++i) {
                auto* p = static_cast<int*>(op::allocate(sizeof(int) * 8));
                p[0] = t;
                got[size_t(t)].push_back(p);
                if (i % 3 == 0) { // some go back at once and are taken again
                    got[size_t(t)].pop_back();
                    op::release(p, sizeof(int) * 8);
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    std::set<int*> seen;
    for (int t = 0; t < kThreads; ++t) {
        for (int* p : got[size_t(t)]) {
            EXPECT_EQ(p[0], t);
            EXPECT_TRUE(seen.insert(p).second);
        }
    }
    for (auto& list : got)
        for (int* p : list)
            op::release(p, sizeof(int) * 8);
}
