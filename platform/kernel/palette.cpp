// SPDX-License-Identifier: MIT
// The device's 16 colours and the characters 16-colour pixel art writes them with.
#include "ce/resources.h"

const CePaletteEntry CePalette16[16] = {
    {'.', 255, 255, 255}, {'#', 0, 0, 0},     {'s', 198, 198, 198}, {'d', 132, 132, 132},
    {'R', 255, 0, 0},     {'r', 132, 0, 0},   {'G', 0, 255, 0},     {'g', 0, 132, 0},
    {'B', 0, 0, 255},     {'b', 0, 0, 132},   {'Y', 255, 255, 0},   {'y', 132, 132, 0},
    {'M', 255, 0, 255},   {'m', 132, 0, 132}, {'C', 0, 255, 255},   {'c', 0, 132, 132},
};
