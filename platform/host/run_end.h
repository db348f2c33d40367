// The end of a host run: the last trace line and the exit code.
#pragma once

namespace ce::host {

// Exit codes of the host itself (the program's own code passes through unchanged).
inline constexpr int kExitStartFailed = 1;        // bad option, unreadable file, no display
inline constexpr int kExitScriptError = 2;        // a script command could not run
inline constexpr int kExitPressFoundNothing = 3;  // `press` found nothing that shows TEXT
inline constexpr int kExitRandomNoMove = 4;       // a replayed random list never deals a move

// Writes `exit N` to the trace and closes it.
void TraceExit(int exitCode);
// Ends the run from wherever the device is (the script ended or failed): `exit N` in the
// trace, standard streams flushed, process exit with N.
[[noreturn]] void EndRun(int exitCode);

}  // namespace ce::host
