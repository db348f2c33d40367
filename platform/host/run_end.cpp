// SPDX-License-Identifier: MIT
// The end of a host run.
#include "host/run_end.h"

#include <errno.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/recorder.h"
#include "kernel/device.h"

namespace ce::host {

// Winds a run down in a fixed order: the recorder's last lines, then the `exit N` trace line, then
// closing the trace; EndRun goes on to flush the streams and leave the process.
void TraceExit(int exitCode) {
    if (Recorder* recorder = CurrentRecorder()) {
        recorder->Finish(device::NowMs());
    }
    device::Trace("exit " + std::to_string(exitCode));
    device::CloseTrace();
}

void EndRun(int exitCode) {
    TraceExit(exitCode);
    std::fflush(nullptr);
    std::exit(exitCode);
}

// TraceExit is skipped here, because it would write to the trace that just failed.
void EndRunOnTraceFailure(const std::string& reason) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, reason.c_str());
    std::fflush(nullptr);
    std::exit(kExitStartFailed);
}

}  // namespace ce::host
