// SPDX-License-Identifier: MIT
// Reading the device's trace as the tests see it: each event line starts with the device time,
// and a `dump` event is followed by its block of entry lines, which carry no time.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ce::test {

// The lines of a text file; none when it cannot be read.
std::vector<std::string> ReadLines(const std::filesystem::path& path);

// The event (the text after the time) of each event line that starts with `prefix`.
std::vector<std::string> TraceEvents(const std::vector<std::string>& trace,
                                     const std::string& prefix = "");

// The entry lines of the n-th `dump` block (0 = first), without the dump's own line.
std::vector<std::string> TraceDump(const std::vector<std::string>& trace, int n = 0);

}  // namespace ce::test
