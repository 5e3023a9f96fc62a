#include "stage/Random.h"

#include <stdlib.h>

namespace stage {

namespace {

// xoshiro256**, filled from the seed by splitmix64: a fixed, portable
// sequence, so a seeded run replays exactly on any machine.
struct Seeded {
    bool on = false;
    uint64_t s[4] = {0, 0, 0, 0};

    static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    void seed(uint64_t value) {
        for (auto& word : s) {
            value += 0x9e3779b97f4a7c15ULL;
            uint64_t z = value;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
            word = z ^ (z >> 31);
        }
        on = true;
    }

    uint64_t next() {
        const uint64_t result = rotl(s[1] * 5, 7) * 9;
        const uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return result;
    }
};

Seeded gSeeded;

}  // namespace

uint32_t random32() {
    // The high bits are the strongest ones of xoshiro.
    if (gSeeded.on) return static_cast<uint32_t>(gSeeded.next() >> 32);
    return arc4random();
}

void seedRandom(uint64_t seed) { gSeeded.seed(seed); }

void useSystemRandom() { gSeeded.on = false; }

}  // namespace stage
