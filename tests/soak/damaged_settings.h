// SPDX-License-Identifier: MIT
// Damaged settings files for the random play test: a record as the game writes it, then, chosen
// by the seed, any of the damage a file can carry (cut short, grown, values out of range,
// unterminated texts, counters at their limits, random bytes).
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace ce::test {

std::vector<uint8_t> DamagedSettings(std::mt19937& random);

}  // namespace ce::test
