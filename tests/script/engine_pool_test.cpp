/*
 * Tests a memory pool with a byte cap. Reallocation must keep content and max_align_t alignment
 * across small and large sizes. A freed small block must be handed out again for a request in the
 * same size class. Freeing a large block must return its bytes to the held total. The total must
 * never pass the cap, even after refused requests, and the pool must work again after Release.
 */
#include "script/engine_pool.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace korvane::script {
namespace {

// Writes a pattern that starts at seed and counts up, wrapping after 255, so seed 7 gives 7, 8, 9
// and so on; each offset within 256 bytes holds a distinct value.
void Fill(void* block, std::size_t size, unsigned char seed) {
    auto* bytes = static_cast<unsigned char*>(block);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<unsigned char>(seed + i);
    }
}

// Checks the pattern Fill wrote and stops at the first mismatch.
bool Holds(const void* block, std::size_t size, unsigned char seed) {
    const auto* bytes = static_cast<const unsigned char*>(block);
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] != static_cast<unsigned char>(seed + i)) {
            return false;
        }
    }
    return true;
}

// Growing or shrinking keeps the bytes both sizes share, across the small and large kinds.
TEST(EnginePool, ReallocationKeepsTheContent) {
    const struct {
        std::size_t from;
        std::size_t to;
    } cases[] = {{1, 16},      {16, 17},    {40, 1024}, {1024, 1025}, {100, 5000},
                 {5000, 9000}, {9000, 300}, {300, 8},   {2000, 1000}, {17, 17}};
    EnginePool pool(1 << 20);
    for (const auto& c : cases) {
        void* block = pool.Allocate(c.from);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
        Fill(block, c.from, 7);
        block = pool.Reallocate(block, c.to);
        ASSERT_NE(block, nullptr) << c.from << " -> " << c.to;
        // Only the shorter of the two sizes is compared; for 9000 -> 300 that is the first 300
        // bytes.
        EXPECT_TRUE(Holds(block, c.from < c.to ? c.from : c.to, 7)) << c.from << " -> " << c.to;
        pool.Free(block);
    }
}

TEST(EnginePool, FreedBlocksAreReusedAndLargeOnesGoBack) {
    EnginePool pool(1 << 20);
    void* small = pool.Allocate(48);
    pool.Free(small);
    // 48 and 40 bytes fall in one size class, so the freed block comes straight back.
    EXPECT_EQ(pool.Allocate(40), small);  // same size class

    const std::size_t before = pool.HeldBytes();
    void* large = pool.Allocate(100000);
    ASSERT_NE(large, nullptr);
    // The held total grows by more than the bare request, and Free must bring it back to exactly
    // the earlier value.
    EXPECT_GT(pool.HeldBytes(), before + 100000);
    pool.Free(large);
    EXPECT_EQ(pool.HeldBytes(), before);
}

TEST(EnginePool, NeverHoldsMoreThanItsCap) {
    constexpr std::size_t kCap = 256 * 1024;
    EnginePool pool(kCap);
    // Both a request larger than the cap and a zero-byte request give null.
    EXPECT_EQ(pool.Allocate(kCap + 1), nullptr);
    EXPECT_EQ(pool.Allocate(0), nullptr);
    std::vector<void*> blocks;
    // Allocates until the pool refuses, checking the cap after every grant; the loop ends at the
    // first null.
    while (void* block = pool.Allocate(1000)) {
        blocks.push_back(block);
        ASSERT_LE(pool.HeldBytes(), kCap);
    }
    ASSERT_FALSE(blocks.empty());
    // A refused reallocation leaves the block as it was.
    Fill(blocks.back(), 1000, 3);
    // A request for the whole cap cannot fit while other blocks are held, so it returns null and
    // the old block must still hold its bytes.
    EXPECT_EQ(pool.Reallocate(blocks.back(), kCap), nullptr);
    EXPECT_TRUE(Holds(blocks.back(), 1000, 3));

    pool.Release();
    EXPECT_EQ(pool.HeldBytes(), 0u);
    EXPECT_NE(pool.Allocate(1000), nullptr);  // usable again after a release
}

}  // namespace
}  // namespace korvane::script
