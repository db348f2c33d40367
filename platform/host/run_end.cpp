// The end of a host run.
#include "host/run_end.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "kernel/device.h"

namespace ce::host {

void TraceExit(int exitCode) {
    device::Trace("exit " + std::to_string(exitCode));
    device::CloseTrace();
}

void EndRun(int exitCode) {
    TraceExit(exitCode);
    std::fflush(nullptr);
    std::exit(exitCode);
}

}  // namespace ce::host
