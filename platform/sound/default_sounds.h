// SPDX-License-Identifier: MIT
// The device's own five sounds, as its ROM would hold them in "\Windows".
#pragma once

#include <string>

namespace ce::sound {

// Installs the five default sounds into "\Windows" of the device root (the folder found
// whatever its letter case); a file already there is left alone while it is a playable WAV,
// and installed again when it is not. False, with the reason in `whyNot`, when one or more
// cannot be installed; the others are installed all the same.
bool InstallDefaultSounds(std::string* whyNot);

}  // namespace ce::sound
