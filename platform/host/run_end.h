// SPDX-License-Identifier: MIT
// The end of a host run: the last trace line and the exit code.
#pragma once

#include <string>

namespace ce::host {

// Exit codes of the host itself (the program's own code passes through unchanged).
inline constexpr int kExitStartFailed = 1;        // bad option, unreadable or oversized file, no
                                                  // display, a failed write to the trace
inline constexpr int kExitScriptError = 2;        // a script command could not run
inline constexpr int kExitPressFoundNothing = 3;  // `press` found nothing that shows TEXT
inline constexpr int kExitRandomNoMove = 4;       // a replayed random list never deals a move

// Writes `exit N` to the trace and closes it.
void TraceExit(int exitCode);
// Ends the run from wherever the device is (the script ended or failed): `exit N` in the
// trace, standard streams flushed, process exit with N.
[[noreturn]] void EndRun(int exitCode);
// Ends the run when the trace cannot be written: `reason` on standard error in one line and
// exit code 1, for device::OpenTrace.
[[noreturn]] void EndRunOnTraceFailure(const std::string& reason);

}  // namespace ce::host
