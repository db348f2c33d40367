// SPDX-License-Identifier: MIT
// The desktop module's side of the device internals it calls: each forwards through the table
// the device hands over when it loads the module (host/desktop_link/desktop_link.h).
#include "host/desktop_link/forward.h"

#include "gdi/pixel_art.h"
#include "host/desktop_link/desktop_link.h"
#include "host/idle_memory.h"
#include "host/pictures_folder.h"
#include "host/screen_file.h"
#include "kernel/device.h"
#include "kernel/modules.h"

namespace ce::host {
namespace {

// Gives module code the usual names, such as user::DeliverPen or device::NowMs, with bodies that
// jump through a function pointer into the device library, so callers need not know about the
// table. State such as the clock and the input queues thus stays in the device and is not
// duplicated here. The one piece of state is this pointer, which SetDesktopLink must set before
// any of the forwarding functions runs.
const DesktopLink* theLink = nullptr;

// Dereferences without a null test, so a call made before SetDesktopLink, for example from a
// static initialiser of the module, is undefined behaviour.
const DesktopLink& Link() {
    return *theLink;
}

}  // namespace

// Keeps the address and copies nothing, so the table must outlive the last forwarded call. The
// function-local static in TheDesktopLink does, until the process exits.
void SetDesktopLink(const DesktopLink& link) {
    theLink = &link;
}

std::filesystem::path PicturesFolder() {
    return Link().picturesFolder();
}

std::filesystem::path FreeScreenFileName(const std::filesystem::path& folder, std::time_t now) {
    return Link().freeScreenFileName(folder, now);
}

bool SaveScreen(const std::filesystem::path& path, std::span<const uint32_t> pixels,
                std::string& error) {
    return Link().saveScreen(path, pixels, error);
}

// Passes the object itself, so the device's own ServePending works on the same channel that the
// module holds.
void InstanceChannel::ServePending(const Answers& answers) {
    Link().servePending(*this, answers);
}

void InstanceChannel::WatchInBackground(std::function<void()> wake) {
    Link().watchInBackground(*this, std::move(wake));
}

void ReleaseIdleMemory() {
    Link().releaseIdleMemory();
}

// A static member, so no channel goes along, unlike the two calls above.
InstanceChannel::Answers InstanceChannel::LocalAnswers() {
    return Link().localAnswers();
}

}  // namespace ce::host

namespace ce::user {

void DeliverPen(PenAction action, int x, int y) {
    host::Link().deliverPen(action, x, y);
}

void DeliverKey(int virtualKey, bool down, bool shift, bool control, bool alt) {
    host::Link().deliverKey(virtualKey, down, shift, control, alt);
}

void DeliverHostKey() {
    host::Link().deliverHostKey();
}

void DeliverChar(char16_t character) {
    host::Link().deliverChar(character);
}

void SetHostTypesText(bool hostTypes) {
    host::Link().setHostTypesText(hostTypes);
}

void DeliverHostFocus(bool focused) {
    host::Link().deliverHostFocus(focused);
}

void DeliverHostClose() {
    host::Link().deliverHostClose();
}

}  // namespace ce::user

namespace ce::device {

uint64_t NowMs() {
    return host::Link().nowMs();
}

void AdvanceTime(uint64_t ms) {
    host::Link().advanceTime(ms);
}

}  // namespace ce::device

namespace ce::kernel {

HINSTANCE ProgramModule() {
    return host::Link().programModule();
}

const void* FindResourceData(HINSTANCE module, LPCWSTR type, UINT id) {
    return host::Link().findResourceData(module, type, id);
}

}  // namespace ce::kernel

namespace ce::gdi {

std::optional<Surface> SurfaceFromData(const CeBitmapData& data, std::vector<bool>* transparent) {
    return host::Link().surfaceFromData(data, transparent);
}

}  // namespace ce::gdi
