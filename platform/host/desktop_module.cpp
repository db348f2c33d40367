// SPDX-License-Identifier: MIT
// Finds the desktop module beside this library, whether in the build tree or installed, and
// calls its entry point.
#include "host/desktop_module.h"

#include <dlfcn.h>

#include <filesystem>

#include "gdi/pixel_art.h"
#include "host/idle_memory.h"
#include "host/pictures_folder.h"
#include "host/screen_file.h"
#include "kernel/device.h"
#include "kernel/modules.h"
#include "user/host_input.h"

namespace ce::host {
namespace {

// Loads the desktop backend at run time and gives it the way back into this library.
// LoadDesktopBackend works out the module's path, opens it, looks up the entry point by name and
// calls it with the table from TheDesktopLink. A failed load or lookup returns null with a message
// in `error`, so the caller can report it.
constexpr const char* kDesktopModuleFile = "libcedesktop.so";

std::filesystem::path DesktopModulePath() {
    Dl_info self{};
    // The address of a function in this library makes dladdr name the file it was loaded from:
    // /usr/lib/a.so leads to /usr/lib/libcedesktop.so.
    if (dladdr(reinterpret_cast<void*>(&LoadDesktopBackend), &self) == 0 ||
        self.dli_fname == nullptr) {
        // A name without a slash makes dlopen search the system's usual library directories.
        return kDesktopModuleFile;
    }
    return std::filesystem::path(self.dli_fname).parent_path() / kDesktopModuleFile;
}

}  // namespace

// Built once, on the first call, and unchanged afterwards, so the module can keep its address. The
// initialisers must follow the order of the fields in DesktopLink, and a field left out would be a
// null pointer that fails only when called.
const DesktopLink& TheDesktopLink() {
    static const DesktopLink link = {
        .deliverPen = &user::DeliverPen,
        .deliverKey = &user::DeliverKey,
        .deliverHostKey = &user::DeliverHostKey,
        .deliverChar = &user::DeliverChar,
        .setHostTypesText = &user::SetHostTypesText,
        .deliverHostFocus = &user::DeliverHostFocus,
        .deliverHostClose = &user::DeliverHostClose,
        .nowMs = &device::NowMs,
        .advanceTime = &device::AdvanceTime,
        .programModule = &kernel::ProgramModule,
        .findResourceData = &kernel::FindResourceData,
        .surfaceFromData = &gdi::SurfaceFromData,
        .picturesFolder = &PicturesFolder,
        .freeScreenFileName = &FreeScreenFileName,
        .saveScreen = &SaveScreen,
        .releaseIdleMemory = &ReleaseIdleMemory,
        .servePending =
            [](InstanceChannel& channel, const InstanceChannel::Answers& answers) {
                // A pointer to a non-static member function does not fit a plain function pointer;
                // a lambda without captures converts to one.
                channel.ServePending(answers);
            },
        .watchInBackground = [](InstanceChannel& channel,
                                std::function<void()> wake) { channel.WatchInBackground(wake); },
        .localAnswers = &InstanceChannel::LocalAnswers,
    };
    return link;
}

std::unique_ptr<Backend> LoadDesktopBackend(std::optional<int> scale, InstanceChannel* channel,
                                            ScriptPlayback* playback, std::string& error) {
    std::filesystem::path path = DesktopModulePath();
    // RTLD_NOW resolves the module's undefined functions here, so a missing one is reported below
    // instead of stopping the program at its first call. RTLD_LOCAL keeps the module's symbols,
    // some named like the device's, out of later lookups.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        error = std::string("the desktop host cannot be loaded (") + dlerror() +
                "); use --headless to run without a window";
        return nullptr;
    }
    auto entry = reinterpret_cast<DesktopEntry>(dlsym(module, kDesktopEntryName));
    if (entry == nullptr) {
        error = "the desktop host " + path.string() +
                " has no entry point; use --headless to run without a window";
        return nullptr;
    }
    // The entry point gives up ownership with release(), and this unique_ptr takes it over. The
    // module is not closed, as the backend's code lives in it.
    return std::unique_ptr<Backend>(entry(&TheDesktopLink(), &scale, channel, playback, &error));
}

}  // namespace ce::host
