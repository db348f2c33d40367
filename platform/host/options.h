// SPDX-License-Identifier: MIT
// The host's command-line options and the files they name, read before the device starts.
// Every failure comes back as one line of text for standard error.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ce::host {

inline constexpr int kLargestScale = 8;
// The script and the random file are read up to this size; a larger one is refused, so that
// an endless file (/dev/zero) ends the start with an error instead of taking all memory.
inline constexpr size_t kLargestInputFile = 16 * 1024 * 1024;
// A random file holds at most this many numbers.
inline constexpr size_t kLongestRandomList = 4'000'000;

struct HostOptions {
    std::optional<std::filesystem::path> deviceRoot;  // --device DIR
    std::optional<int> scale;                         // --scale N
    bool headless = false;  // --headless, or implied by --script without --window
    std::optional<std::filesystem::path> scriptFile;  // --script FILE
    std::optional<std::string> traceFile;             // --trace FILE, "-" for standard output
    std::optional<std::filesystem::path> randomFile;  // --random FILE
    std::optional<std::filesystem::path> recordFile;  // --record FILE
    bool window = false;                              // --window: the script in the window
    bool winnableDeals = false;                       // --winnable
    bool showHelp = false;                            // --help: print the usage, start nothing
    bool showVersion = false;                         // --version: print it, start nothing
};

// Parses the arguments after the program name; a later option overrides an earlier one.
// --help or --version ends the parsing there, so that nothing after it can fail.
// Nullopt with `error` set for an unknown option, a missing or bad value, or --window without
// --script or with --headless.
std::optional<HostOptions> ParseOptions(std::span<const std::string_view> arguments,
                                        std::string& error);

// The whole content of a file of at most kLargestInputFile bytes, or nullopt with `error`
// naming the file as `what`.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string_view what,
                                         std::string& error);

// The whitespace-separated unsigned 32-bit decimal numbers of a random file; at least one and
// at most kLongestRandomList. What is not a number is named in `error` escaped, never raw.
std::optional<std::vector<uint32_t>> ParseRandomNumbers(std::string_view text, std::string& error);

}  // namespace ce::host
