// SPDX-License-Identifier: MIT
// The texts of --help and --version: the usage with every option and its range, the keys and
// where the game keeps its files; the product's name and version.
#pragma once

#include <filesystem>
#include <string>

namespace ce::host {

// `deviceRoot` is the folder the device would use now, shown beside the rule that finds it.
std::string UsageText(const std::filesystem::path& deviceRoot);
std::string VersionText();

}  // namespace ce::host
