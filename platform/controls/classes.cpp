// SPDX-License-Identifier: MIT
// The registration of the controls' window classes, the common controls' start-up call and
// their module (which holds the standard tool bar pictures).
#include "controls/classes.h"

#include <mutex>

#include "ce/controls.h"
#include "ce/kernel.h"

namespace ce::controls {

void RegisterControlClasses() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        RegisterStaticClass();
        RegisterButtonClass();
        RegisterEditClass();
        RegisterTabClass();
        RegisterTreeViewClass();
    });
}

// The controls exist from the moment the library is loaded, as on the device, so that any
// code may create a Button or a Static without asking first. The window manager keeps its
// classes in a function-local table, which makes registering from here safe.
[[maybe_unused]] const bool registeredAtLoad = (RegisterControlClasses(), true);

}  // namespace ce::controls

CE_API void InitCommonControls(void) {
    ce::controls::RegisterControlClasses();
}

CE_API HINSTANCE CeCommonControlsModule(void) {
    return LoadLibraryW(u"commctrl.dll");
}
