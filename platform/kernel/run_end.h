// SPDX-License-Identifier: MIT
// The end of a run: the exit codes, the last trace line and the exit itself.
#pragma once

#include <string>

namespace ce::device {

// Exit codes of the device and its host (the program's own code passes through unchanged),
// in one list so that no two causes share a code.
inline constexpr int kExitStartFailed = 1;        // bad option, unreadable or oversized file, no
                                                  // display, a failed write to the trace
inline constexpr int kExitScriptError = 2;        // a script command could not run
inline constexpr int kExitPressFoundNothing = 3;  // `press` found nothing that shows TEXT
inline constexpr int kExitRandomNoMove = 4;       // a replayed random list never deals a move

// Tells the run's observer that the run ends, writes `exit N` to the trace and closes it.
void TraceExit(int exitCode);
// Ends the run from wherever the device is (the script ended or failed, a replayed random list
// cannot go on): `exit N` in the trace, standard streams flushed, process exit with N.
[[noreturn]] void EndRun(int exitCode);
// Ends the run when the trace cannot be written: `reason` on standard error in one line and
// exit code 1, for OpenTrace.
[[noreturn]] void EndRunOnTraceFailure(const std::string& reason);

}  // namespace ce::device
