// SPDX-License-Identifier: MIT
// Reading the device's trace: its events and its dump blocks.
#include "support/trace.h"

#include <fstream>

namespace ce::test {

namespace {

// A leading digit is what separates an event line from a dump's entry line, and both readers below
// rest on that test. TraceEvents strips the time and filters what is left, while TraceDump
// collects the lines between one dump event and the next event of whatever kind.
bool IsEventLine(const std::string& line) {
    return !line.empty() && line[0] >= '0' && line[0] <= '9';
}

std::string EventOf(const std::string& line) {
    const size_t space = line.find(' ');
    return space == std::string::npos ? std::string() : line.substr(space + 1);
}

}  // namespace

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> TraceEvents(const std::vector<std::string>& trace,
                                     const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& line : trace) {
        if (IsEventLine(line)) {
            std::string event = EventOf(line);
            if (event.rfind(prefix, 0) == 0) {
                found.push_back(std::move(event));
            }
        }
    }
    return found;
}

std::vector<std::string> TraceDump(const std::vector<std::string>& trace, int n) {
    std::vector<std::string> lines;
    int seen = -1;
    bool inside = false;
    for (const std::string& line : trace) {
        if (IsEventLine(line)) {
            // The count rises only on dump events. With n = 1 the first dump gives 0 and stays
            // outside, the second gives 1 and opens the block, and the next event line closes it.
            inside = EventOf(line) == "dump" && ++seen == n;
        } else if (inside) {
            lines.push_back(line);
        }
    }
    return lines;
}

}  // namespace ce::test
