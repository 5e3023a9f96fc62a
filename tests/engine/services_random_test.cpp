/*
 * Checks that the shared generator repeats a fixed sequence after seedRandom() and leaves it after
 * useSystemRandom(). The fixture goes back to the system source after every test, so no seed
 * carries over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "stage/Random.h"

namespace {

std::vector<uint32_t> draw(size_t count) {
    std::vector<uint32_t> values(count);
    for (auto& v : values) v = stage::random32();
    return values;
}

class RandomTest : public ::testing::Test {
protected:
    void TearDown() override { stage::useSystemRandom(); }
};

TEST_F(RandomTest, SameSeedRepeatsAndReseedingRestarts) {
    for (uint64_t seed : {0ULL, 1ULL, 0xffffffffffffffffULL}) {
        SCOPED_TRACE(seed);
        stage::seedRandom(seed);
        const auto first = draw(200);
        // Moves the generator on by 17 more values, so the next run can match only if seeding
        // discards the old position.
        draw(17);
        stage::seedRandom(seed);
        EXPECT_EQ(draw(200), first);
    }
}

TEST_F(RandomTest, DifferentSeedsGiveDifferentSequences) {
    stage::seedRandom(1);
    const auto one = draw(50);
    stage::seedRandom(2);
    EXPECT_NE(draw(50), one);
}

// Recorded play sessions replay with --seed: the sequence must never change
// between builds or machines.
TEST_F(RandomTest, SeededSequenceIsFixed) {
    stage::seedRandom(1);
    EXPECT_EQ(draw(4), (std::vector<uint32_t>{0xb3f2af6du, 0x853b5596u, 0x92f89756u, 0x642e1c7bu}));
}

TEST_F(RandomTest, SystemSourceIsBackAfterUseSystemRandom) {
    stage::seedRandom(7);
    const auto seeded = draw(100);
    stage::seedRandom(7);
    stage::useSystemRandom();
    // A chance match of 100 values of 32 bits each is too unlikely to make this fail.
    EXPECT_NE(draw(100), seeded);
}

}  // namespace
