// SPDX-License-Identifier: MIT
// The names a binary defines, read from nm.
#include "support/dynamic_symbols.h"

#include <cstdio>

namespace ce::test {

namespace {

std::set<std::string> NmNames(const std::string& options, const std::string& path) {
    std::set<std::string> names;
    std::string command = "nm " + options + " '" + path + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return names;
    }
    char line[512];
    while (fgets(line, sizeof(line), pipe) != nullptr) {
        // "ADDRESS TYPE NAME"; the name is the last field.
        std::string text(line);
        text.erase(text.find_last_not_of("\r\n") + 1);
        size_t space = text.find_last_of(' ');
        if (space != std::string::npos) {
            names.insert(text.substr(space + 1));
        }
    }
    pclose(pipe);
    return names;
}

}  // namespace

std::set<std::string> DefinedDynamicSymbols(const std::string& path) {
    return NmNames("-D --defined-only", path);
}

std::set<std::string> DefinedSymbols(const std::string& path) {
    return NmNames("--defined-only", path);
}

}  // namespace ce::test
