// SPDX-License-Identifier: MIT
// The device internals that the desktop module calls, handed to it as one table when it is
// loaded: the device library exports only its API, so the module cannot bind to them by name.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ce/types.h"
#include "gdi/surface.h"
#include "host/single_instance.h"
#include "user/host_input.h"

struct CeBitmapData;

namespace ce::host {

struct DesktopLink {
    // Input from the window.
    void (*deliverPen)(user::PenAction action, int x, int y);
    void (*deliverKey)(int virtualKey, bool down, bool shift, bool control, bool alt);
    void (*deliverHostKey)();
    void (*deliverChar)(char16_t character);
    void (*setHostTypesText)(bool hostTypes);
    void (*deliverHostFocus)(bool focused);
    void (*deliverHostClose)();
    // The device's clock, which the window steps after real time, the program's resources
    // and pictures (the window icon).
    uint64_t (*nowMs)();
    void (*advanceTime)(uint64_t ms);
    HINSTANCE (*programModule)();
    const void* (*findResourceData)(HINSTANCE module, LPCWSTR type, UINT id);
    std::optional<gdi::Surface> (*surfaceFromData)(const CeBitmapData& data,
                                                   std::vector<bool>* transparent);
    // Screenshots.
    std::filesystem::path (*picturesFolder)();
    std::filesystem::path (*freeScreenFileName)(const std::filesystem::path& folder,
                                                std::time_t now);
    bool (*saveScreen)(const std::filesystem::path& path, std::span<const uint32_t> pixels,
                       std::string& error);
    // Memory the window does not need while it waits for input.
    void (*releaseIdleMemory)();
    // The channel to later starts on the same device folder.
    void (*servePending)(InstanceChannel& channel, const InstanceChannel::Answers& answers);
    void (*watchInBackground)(InstanceChannel& channel, std::function<void()> wake);
    InstanceChannel::Answers (*localAnswers)();
};

// The table of this process's device.
const DesktopLink& TheDesktopLink();

}  // namespace ce::host
