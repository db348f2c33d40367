// SPDX-License-Identifier: MIT
// Device-wide services inside the platform layer: the device root, device time, the trace and
// the random source's setup. The host configures them before the program starts; without a
// host (a test, a tool) they configure themselves from the environment on first use.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ce::device {

// The host folder that is the device's "\". Set by the host; otherwise $CE_DEVICE_ROOT, else
// ${XDG_DATA_HOME:-~/.local/share}/pellisan-zidide/device.
void SetRoot(const std::filesystem::path& root);
const std::filesystem::path& Root();

// Device time in milliseconds. Virtual time passes only through AdvanceTime: the host's (the
// headless script's waits, the desktop window's steps after real time at its idle points);
// real time (a test or tool without a host) follows the system's monotonic clock from the
// first call.
enum class TimeMode { Real, Virtual };
void SetTimeMode(TimeMode mode);
uint64_t NowMs();
void AdvanceTime(uint64_t ms);  // virtual mode only

// The trace: one event a line, each prefixed with the device time. A null sink (the default)
// drops events. "-" writes to standard output. When a write fails (a full disk, a closed
// pipe) the trace is closed and `onFailure`, when given, is called once with the reason in
// one line; later events are dropped.
using TraceFailureHandler = void (*)(const std::string& reason);
bool OpenTrace(const std::string& path, TraceFailureHandler onFailure = nullptr);
void CloseTrace();
bool TraceEnabled();
// Writes "<device ms> <event>" and a line end, flushed at once. An event of several lines
// (a dump) is written as it is; one line end at its end is not doubled.
void Trace(std::string_view event);
// Quotes a string for the trace: double quotes with \" \\ and \n escaped (and \r, so that no
// reader splits the line there); UTF-16 text is converted to UTF-8. Bytes that are not UTF-8
// text and other control characters than tab are shown as \xNN, so that raw input never
// reaches the trace or a terminal.
std::string TraceQuote(std::u16string_view text);
std::string TraceQuote(std::string_view text);
// The same escaping without the quotes.
std::string TraceEscape(std::string_view text);

// The random source replays `values` in order, starting again when they run out; with an
// empty list it is seeded from the operating system. `source` names the list (its file) in
// the message of a run that the list cannot go on with.
void SetRandomReplay(std::vector<uint32_t> values, std::string source = {});

// HostSwitchSet(name) is TRUE from now on (or, with `on` false, FALSE again): the host was
// given --NAME.
void SetHostSwitch(std::string name, bool on = true);

// Whether an existing file is as good as the device's own (a playable sound, say).
using FileCheck = std::function<bool(std::span<const uint8_t> bytes)>;

// Installs one of the device's own files at `devicePath` (making the missing folders on the
// way, each found without regard to letter case): a file that is missing, or that `isIntact`
// finds damaged, is written anew to a temporary file and renamed over the name; an intact one
// is left alone. False, with the reason in `whyNot`, when it cannot be installed (a full disk,
// a file where a folder must be, a link out of the root); nothing half-written is left.
bool InstallDeviceFile(std::u16string_view devicePath, std::span<const uint8_t> bytes,
                       const FileCheck& isIntact, std::string* whyNot);

}  // namespace ce::device
