// SPDX-License-Identifier: MIT
// Parsing of the host options and reading of the script and random files.
#include "host/options.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>

#include "kernel/device.h"
#include "kernel/unique_fd.h"

namespace ce::host {

namespace {

// ParseOptions puts this list into its message for an argument it does not know. Nothing ties it
// to the code, so an option added to ParseOptions or ValueNameOf has to be added here by hand.
constexpr std::string_view kOptionList =
    "--device DIR, --scale N, --headless, --script FILE, --trace FILE, --random FILE, "
    "--record FILE, --window, --winnable, --help, --version";

// Quoted as in the trace: what the user gave may hold any bytes, and none reaches the
// terminal raw.
std::string Quoted(std::string_view text) {
    return device::TraceQuote(text);
}

// from_chars skips no leading space and stops at the first character that is no digit, so the
// whole text must be used up: "2x" reads as 2 with the end at "x" and is refused. "0" and "9" fall
// outside the range, and a number too large for int comes back as a failure.
std::optional<int> ParseScale(std::string_view text) {
    int value = 0;
    auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || failure != std::errc() || end != text.data() + text.size() || value < 1 ||
        value > kLargestScale) {
        return std::nullopt;
    }
    return value;
}

// Applies one option that takes a value; false with `error` set when the value is bad.
bool ApplyValue(HostOptions& options, std::string_view name, std::string_view value,
                std::string& error) {
    if (name == "--device") {
        options.deviceRoot = std::filesystem::path(value);
    } else if (name == "--scale") {
        std::optional<int> scale = ParseScale(value);
        if (!scale) {
            error = "--scale needs a whole number from 1 to " + std::to_string(kLargestScale) +
                    ", not " + Quoted(value);
            return false;
        }
        options.scale = scale;
    } else if (name == "--script") {
        options.scriptFile = std::filesystem::path(value);
    } else if (name == "--trace") {
        options.traceFile = std::string(value);
    } else if (name == "--record") {
        options.recordFile = std::filesystem::path(value);
    } else {
        // The name is not checked here: this branch stands for --random. A new option with a value
        // needs its own branch above, or its value would land in randomFile.
        options.randomFile = std::filesystem::path(value);
    }
    return true;
}

// What the value of each option is called in messages; empty for options without a value.
std::optional<std::string_view> ValueNameOf(std::string_view option) {
    // This also decides which options take a value at all. ParseOptions reports an option without
    // a name here as unknown, so options that stand alone must be handled before it asks.
    if (option == "--device") {
        return "a folder";
    }
    if (option == "--scale") {
        return "a number";
    }
    if (option == "--script" || option == "--trace" || option == "--random" ||
        option == "--record") {
        return "a file";
    }
    return std::nullopt;
}

// --window plays a script, and in the window: it needs --script and refuses --headless.
bool CheckWindow(HostOptions& options, bool headlessGiven, std::string& error) {
    // Called once all arguments are read, so --script may come before or after --window.
    if (options.window && !options.scriptFile) {
        error = "--window needs --script FILE, the script to play in the window";
        return false;
    }
    if (options.window && headlessGiven) {
        error = "--window and --headless cannot go together: --window plays in the window";
        return false;
    }
    // A script alone gives a headless run, a script with --window does not, and without a script
    // only --headless itself does.
    options.headless = headlessGiven || (options.scriptFile && !options.window);
    return true;
}

}  // namespace

std::optional<HostOptions> ParseOptions(std::span<const std::string_view> arguments,
                                        std::string& error) {
    HostOptions options;
    // Kept apart from options.headless, which a script can also turn on: CheckWindow must refuse
    // only a --headless that was really given.
    bool headlessGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        if (argument == "--headless") {
            headlessGiven = true;
            continue;
        }
        if (argument == "--window") {
            options.window = true;
            continue;
        }
        if (argument == "--winnable") {
            options.winnableDeals = true;
            continue;
        }
        // Returning here also skips CheckWindow, so "--window --help" succeeds without a script. A
        // bad option in front of --help still fails, because the arguments are taken from left to
        // right.
        if (argument == "--help" || argument == "--version") {
            options.showHelp = argument == "--help";
            options.showVersion = argument == "--version";
            return options;
        }
        std::optional<std::string_view> valueName = ValueNameOf(argument);
        if (!valueName) {
            error = (argument.starts_with("-") ? "unknown option " : "unexpected argument ") +
                    Quoted(argument) + "; the options are " + std::string(kOptionList);
            return std::nullopt;
        }
        // An empty value counts as a missing one. Otherwise the next argument is the value
        // whatever it starts with, which is what lets "--trace -" through.
        if (i + 1 == arguments.size() || arguments[i + 1].empty()) {
            error = std::string(argument) + " needs " + std::string(*valueName);
            return std::nullopt;
        }
        // The increment steps over the value, so that the loop does not read it as an option of
        // its own.
        if (!ApplyValue(options, argument, arguments[++i], error)) {
            return std::nullopt;
        }
    }
    if (!CheckWindow(options, headlessGiven, error)) {
        return std::nullopt;
    }
    return options;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string_view what,
                                         std::string& error) {
    // The callers pass strerror(errno) as the argument, so errno is read before building the
    // message can change it.
    auto fail = [&](const std::string& reason) {
        error =
            "cannot read the " + std::string(what) + " " + Quoted(path.string()) + ": " + reason;
        return std::nullopt;
    };
    kernel::UniqueFd descriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!descriptor.Valid()) {
        return fail(std::strerror(errno));
    }
    std::string content;
    char buffer[65536];
    // Reading stops one chunk past the limit: enough to tell a larger file, whatever its end.
    while (content.size() <= kLargestInputFile) {
        ssize_t count = ::read(descriptor.Get(), buffer, sizeof buffer);
        // A signal interrupted the read before any byte came; nothing is lost by reading again.
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return fail(std::strerror(errno));
        }
        if (count == 0) {
            break;
        }
        content.append(buffer, static_cast<size_t>(count));
    }
    // A file of exactly the limit goes round the loop once more, reads 0 bytes and is accepted; a
    // single byte more ends up here. The content never grows beyond the limit by more than one
    // buffer.
    if (content.size() > kLargestInputFile) {
        return fail("it is larger than " + std::to_string(kLargestInputFile / (1024 * 1024)) +
                    " MB");
    }
    return content;
}

std::optional<std::vector<uint32_t>> ParseRandomNumbers(std::string_view text, std::string& error) {
    constexpr std::string_view kWhitespace = " \t\r\n\v\f";
    std::vector<uint32_t> numbers;
    for (size_t start = text.find_first_not_of(kWhitespace); start != std::string_view::npos;
         start = text.find_first_not_of(kWhitespace, start)) {
        // The last word may have no whitespace behind it; find_first_of then gives npos, which the
        // minimum turns into the end of the text.
        size_t end = std::min(text.size(), text.find_first_of(kWhitespace, start));
        std::string_view word = text.substr(start, end - start);
        // Read in 64 bits so that 4294967296 is parsed and then refused by the range check. A
        // longer number that overflows even this fails in from_chars, and so does "-1", since an
        // unsigned type takes no minus sign.
        uint64_t value = 0;
        auto [stop, failure] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (failure != std::errc() || stop != word.data() + word.size() ||
            value > std::numeric_limits<uint32_t>::max()) {
            // Cut to 40 bytes, so that a file without whitespace does not put its whole content
            // into the message.
            error = "it holds " + Quoted(word.substr(0, 40)) +
                    ", which is not an unsigned 32-bit decimal number";
            return std::nullopt;
        }
        // Checked before the number is added, so a list of exactly the limit passes and the first
        // number beyond it fails.
        if (numbers.size() == kLongestRandomList) {
            error = "it holds more than " + std::to_string(kLongestRandomList) + " numbers";
            return std::nullopt;
        }
        numbers.push_back(static_cast<uint32_t>(value));
        start = end;
    }
    if (numbers.empty()) {
        error = "it holds no numbers";
        return std::nullopt;
    }
    return numbers;
}

}  // namespace ce::host
