// SPDX-License-Identifier: MIT
// The host's switches that a program may ask about (HostSwitchSet), set by the start-up from
// the options before the program runs.
#include <mutex>
#include <set>
#include <string>

#include "ce/kernel.h"
#include "kernel/device.h"

namespace ce::device {

namespace {

struct Switches {
    std::mutex mutex;
    std::set<std::string, std::less<>> names;
};

Switches& TheSwitches() {
    static Switches switches;
    return switches;
}

}  // namespace

void SetHostSwitch(std::string name, bool on) {
    Switches& switches = TheSwitches();
    std::lock_guard lock(switches.mutex);
    if (on) {
        switches.names.insert(std::move(name));
    } else {
        switches.names.erase(name);
    }
}

}  // namespace ce::device

CE_API BOOL HostSwitchSet(LPCSTR name) {
    if (name == nullptr) {
        return FALSE;
    }
    ce::device::Switches& switches = ce::device::TheSwitches();
    std::lock_guard lock(switches.mutex);
    return switches.names.contains(std::string_view(name)) ? TRUE : FALSE;
}
