// SPDX-License-Identifier: MIT
// The end of a run.
#include "kernel/run_end.h"

#include <errno.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "kernel/device.h"
#include "kernel/run_observer.h"

namespace ce::device {

// The observer hears first, while the trace is still open; CloseTrace comes last because Trace
// drops events once no sink is set.
void TraceExit(int exitCode) {
    if (RunObserver* observer = CurrentRunObserver()) {
        observer->Finish(NowMs());
    }
    Trace("exit " + std::to_string(exitCode));
    CloseTrace();
}

void EndRun(int exitCode) {
    TraceExit(exitCode);
    std::fflush(nullptr);
    std::exit(exitCode);
}

// Calls neither the observer nor Trace: a failed write has already closed the trace.
void EndRunOnTraceFailure(const std::string& reason) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, reason.c_str());
    std::fflush(nullptr);
    std::exit(kExitStartFailed);
}

}  // namespace ce::device
