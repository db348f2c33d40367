// SPDX-License-Identifier: MIT
// The shell's hooks, constant-initialised to do nothing, so that the shell can fill them in
// from its own start-up code at load whatever the order of the files.
#include "user/shell_hooks.h"

namespace ce::user {

namespace {

constinit ShellHooks theHooks{
    .navBarPen = [](PenAction, POINT) { return false; },
    .navBarHasPen = [] { return false; },
    .pressDoneButton = [](HWND) { return false; },
    .openFirstMenu = [](HWND) { return false; },
    .keepInputPanelOnTop = [] {},
};

}  // namespace

void SetShellHooks(const ShellHooks& hooks) {
    theHooks = hooks;
}

const ShellHooks& TheShellHooks() {
    return theHooks;
}

}  // namespace ce::user
