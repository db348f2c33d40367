// SPDX-License-Identifier: MIT
// Holds back what libraries write to standard error while the display is being opened: the
// display library's drivers report their own failed probes there, which would otherwise come
// before the host's one line when no display is reachable.
#pragma once

namespace ce::host {

class HeldStandardError {
public:
    // From here on standard error goes into an anonymous file (left alone if that fails).
    HeldStandardError();
    // Restores standard error and drops what was held, unless Release came first.
    ~HeldStandardError();
    // Restores standard error and writes what was held to it: the display opened, so what
    // its library said may matter.
    void Release();

    HeldStandardError(const HeldStandardError&) = delete;
    HeldStandardError& operator=(const HeldStandardError&) = delete;

private:
    void Restore(bool passOn);

    int savedError_ = -1;
    int held_ = -1;
};

}  // namespace ce::host
