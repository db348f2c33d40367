// SPDX-License-Identifier: MIT
// The shell's answers to the window manager (user/shell_hooks.h), given when the library is
// loaded, as the shell is there from the device's start.
#include "user/shell_hooks.h"

#include "shell/inputpanel.h"
#include "shell/menubar.h"
#include "shell/navbar.h"

namespace ce::shell {
namespace {

void RegisterShellHooks() {
    user::SetShellHooks({
        .navBarPen = NavBarPen,
        .navBarHasPen = NavBarHasPen,
        .pressDoneButton = PressDoneButton,
        .openFirstMenu = OpenFirstMenu,
        .keepInputPanelOnTop = KeepInputPanelOnTop,
    });
}

[[maybe_unused]] const bool registeredAtLoad = (RegisterShellHooks(), true);

}  // namespace
}  // namespace ce::shell
