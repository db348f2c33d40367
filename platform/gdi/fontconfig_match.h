// SPDX-License-Identifier: MIT
// Matching a family name to an installed font file through fontconfig, loaded the first time
// a face is asked for that is not one of the device's own: reading fontconfig's configuration
// and caches costs time and several megabytes, and the device's faces need none of it.
#pragma once

#include <optional>
#include <string>

namespace ce::gdi {

// An installed font file and the face in it.
struct FontFile {
    std::string path;
    int index = 0;
};

// The file fontconfig picks for the family, or nullopt when fontconfig cannot be loaded or
// matches nothing.
std::optional<FontFile> MatchThroughFontconfig(const std::string& family, bool bold, bool italic);

}  // namespace ce::gdi
