// SPDX-License-Identifier: MIT
// The device's own five sounds, each a recipe for the synthesiser.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace wavsynth {

struct SoundRecipe {
    const char* fileName;
    std::vector<int16_t> (*make)();
};

std::span<const SoundRecipe> DefaultSounds();

}  // namespace wavsynth
