// The trace: the observable events of a run, one a line, each prefixed with the device time,
// flushed at once so that a run that ends abruptly still leaves every event behind.
#include <cstdio>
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

void AppendQuoted(std::string& out, char unit) {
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
            out += unit;
    }
}

}  // namespace

bool OpenTrace(const std::string& path) {
    TraceState& state = State();
    std::lock_guard lock(state.mutex);
    CloseLocked(state);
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
    std::lock_guard lock(state.mutex);
    if (!state.sink) {
        return;
    }
    // Every event ends its own line; one given with its line end already gets no second one.
    if (!event.empty() && event.back() == '\n') {
        event.remove_suffix(1);
    }
    std::fprintf(state.sink, "%llu %.*s\n", static_cast<unsigned long long>(now),
                 static_cast<int>(event.size()), event.data());
    std::fflush(state.sink);
}

std::string TraceQuote(std::string_view utf8) {
    std::string out = "\"";
    out.reserve(utf8.size() + 2);
    for (char unit : utf8) {
        AppendQuoted(out, unit);
    }
    out += '"';
    return out;
}

std::string TraceQuote(std::u16string_view text) {
    return TraceQuote(text::ToUtf8(text));
}

}  // namespace ce::device

CE_API void OutputDebugStringW(LPCWSTR text) {
    ce::device::Trace("debug " + ce::device::TraceQuote(text ? std::u16string_view(text) : u""));
}
