// SPDX-License-Identifier: MIT
// The device's trace written to a temporary file while a test runs, read back as events.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kernel/device.h"
#include "support/trace.h"

namespace records_test {

// The trace as events without their times.
class TraceFile {
public:
    TraceFile() {
        char pattern[] = "/tmp/ce-records-trace-XXXXXX";
        int descriptor = mkstemp(pattern);
        if (descriptor >= 0) {
            close(descriptor);
        }
        path_ = pattern;
        ce::device::OpenTrace(path_);
    }
    ~TraceFile() {
        ce::device::CloseTrace();
        std::remove(path_.c_str());
    }
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

    std::vector<std::string> Events(const std::string& prefix = "") const {
        return ce::test::TraceEvents(ce::test::ReadLines(path_), prefix);
    }
    std::vector<std::string> MessageBoxes() const { return Events("msgbox \""); }

private:
    std::string path_;
};

}  // namespace records_test
