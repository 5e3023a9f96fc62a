// The one random source the game draws from: the system's arc4random unless
// a test or the player seeds a deterministic sequence.
#pragma once

#include <cstdint>

namespace stage {

uint32_t random32();
// Deterministic from now on.
void seedRandom(uint64_t seed);
// Back to the system source.
void useSystemRandom();

}  // namespace stage
