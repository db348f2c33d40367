// SPDX-License-Identifier: MIT
// The trace: the observable events of a run, one a line, each prefixed with the device time,
// flushed at once so that a run that ends abruptly still leaves every event behind, and a
// write that fails is known at once.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "ce/kernel.h"
#include "kernel/device.h"
#include "kernel/text.h"

namespace ce::device {

namespace {

struct TraceState {
    std::mutex mutex;
    std::FILE* sink = nullptr;
    bool ownsSink = false;  // false for standard output, which stays open
    std::string name;       // for the failure's reason
    TraceFailureHandler onFailure = nullptr;
};

TraceState& State() {
    static TraceState state;
    return state;
}

void CloseLocked(TraceState& state) {
    if (state.sink && state.ownsSink) {
        std::fclose(state.sink);
    }
    state.sink = nullptr;
    state.ownsSink = false;
}

// The length of the well-formed UTF-8 sequence at the start of `text`, 0 when there is none
// (a stray continuation byte, an overlong form, a surrogate, a value past U+10FFFF, a cut).
size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    if (lead < 0x80) {
        length = 1;
    } else if (lead >= 0xC2 && lead < 0xF5) {
        length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    }
    if (length == 0 || length > text.size()) {
        return 0;
    }
    for (size_t at = 1; at < length; ++at) {
        if ((byte(at) & 0xC0) != 0x80) {
            return 0;
        }
    }
    // The second byte's range rules out overlong forms, surrogates and values past U+10FFFF.
    const bool outOfRange = (lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) > 0x9F) ||
                            (lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) > 0x8F);
    return outOfRange ? 0 : length;
}

void AppendHexByte(std::string& out, unsigned char byte) {
    constexpr char kDigits[] = "0123456789abcdef";
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
}

void AppendEscapedCharacter(std::string& out, char unit) {
    switch (unit) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            // A raw carriage return would split the line for many readers.
            out += "\\r";
            break;
        default:
            if ((static_cast<unsigned char>(unit) < 0x20 && unit != '\t') || unit == 0x7F) {
                AppendHexByte(out, static_cast<unsigned char>(unit));
            } else {
                out += unit;
            }
    }
}

// Reports a failed write once, after the trace is closed and its lock let go, so that the
// handler may end the process.
void Fail(TraceState& state, std::unique_lock<std::mutex>& lock, int code) {
    TraceFailureHandler handler = state.onFailure;
    std::string reason =
        (state.ownsSink ? "cannot write the trace file " + TraceQuote(state.name)
                        : std::string("cannot write the trace to standard output")) +
        ": " + std::strerror(code);
    CloseLocked(state);
    lock.unlock();
    if (handler) {
        handler(reason);
    }
}

}  // namespace

bool OpenTrace(const std::string& path, TraceFailureHandler onFailure) {
    TraceState& state = State();
    std::lock_guard lock(state.mutex);
    CloseLocked(state);
    state.name = path;
    state.onFailure = onFailure;
    if (path == "-") {
        state.sink = stdout;
        return true;
    }
    state.sink = std::fopen(path.c_str(), "w");
    state.ownsSink = state.sink != nullptr;
    return state.sink != nullptr;
}

void CloseTrace() {
    TraceState& state = State();
    std::lock_guard lock(state.mutex);
    CloseLocked(state);
}

bool TraceEnabled() {
    TraceState& state = State();
    std::lock_guard lock(state.mutex);
    return state.sink != nullptr;
}

void Trace(std::string_view event) {
    const uint64_t now = NowMs();
    TraceState& state = State();
    std::unique_lock lock(state.mutex);
    if (!state.sink) {
        return;
    }
    // Every event ends its own line; one given with its line end already gets no second one.
    if (!event.empty() && event.back() == '\n') {
        event.remove_suffix(1);
    }
    errno = 0;
    const bool written =
        std::fprintf(state.sink, "%llu %.*s\n", static_cast<unsigned long long>(now),
                     static_cast<int>(event.size()), event.data()) >= 0;
    if (std::fflush(state.sink) != 0 || !written || std::ferror(state.sink)) {
        Fail(state, lock, errno != 0 ? errno : EIO);
    }
}

std::string TraceEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const size_t length = Utf8SequenceLength(text);
        if (length == 0) {
            AppendHexByte(out, static_cast<unsigned char>(text.front()));
            text.remove_prefix(1);
        } else if (length == 1) {
            AppendEscapedCharacter(out, text.front());
            text.remove_prefix(1);
        } else {
            out.append(text.substr(0, length));
            text.remove_prefix(length);
        }
    }
    return out;
}

std::string TraceQuote(std::string_view text) {
    return "\"" + TraceEscape(text) + "\"";
}

std::string TraceQuote(std::u16string_view text) {
    return TraceQuote(text::ToUtf8(text));
}

}  // namespace ce::device

CE_API void OutputDebugStringW(LPCWSTR text) {
    ce::device::Trace("debug " + ce::device::TraceQuote(text ? std::u16string_view(text) : u""));
}
