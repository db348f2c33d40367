// SPDX-License-Identifier: MIT
// Window classes: RegisterClassW, UnregisterClassW and the lookup CreateWindowExW uses.
#include "user/classes.h"

#include <algorithm>

#include "ce/kernel.h"

namespace ce::user {
namespace {

// The one table of registered classes, in registration order. It is built on first use, so a
// caller running during static initialisation still finds it constructed.
std::vector<std::shared_ptr<WindowClass>>& Classes() {
    static std::vector<std::shared_ptr<WindowClass>> classes;
    return classes;
}

// Matches name and instance together, the name without regard to case; returns the end iterator of
// Classes() when nothing matches.
auto FindExact(std::u16string_view name, HINSTANCE instance) {
    auto& classes = Classes();
    return std::find_if(classes.begin(), classes.end(), [&](const auto& windowClass) {
        return windowClass->instance == instance && EqualsIgnoringCase(windowClass->name, name);
    });
}

}  // namespace

std::shared_ptr<const WindowClass> FindClass(LPCWSTR name, HINSTANCE instance) {
    // An atom passed as a name is a small integer, not a pointer, so it must be turned away before
    // the string_view below reads through it.
    if (name == nullptr || IS_INTRESOURCE(name)) {
        return nullptr;
    }
    auto& classes = Classes();
    std::u16string_view wanted(name);
    if (auto own = FindExact(wanted, instance); own != classes.end()) {
        return *own;
    }
    if (auto system = FindExact(wanted, nullptr); system != classes.end()) {
        return *system;
    }
    // With a null instance both searches above were the same one, so fall back to the earliest
    // registered class of that name, whichever module owns it.
    if (instance == nullptr) {
        auto any = std::find_if(classes.begin(), classes.end(), [&](const auto& windowClass) {
            return EqualsIgnoringCase(windowClass->name, wanted);
        });
        if (any != classes.end()) {
            return *any;
        }
    }
    return nullptr;
}

}  // namespace ce::user

using namespace ce::user;

WORD RegisterClassW(const WNDCLASSW* windowClass) {
    if (windowClass == nullptr || windowClass->lpfnWndProc == nullptr ||
        windowClass->lpszClassName == nullptr || IS_INTRESOURCE(windowClass->lpszClassName) ||
        windowClass->lpszClassName[0] == u'\0' || windowClass->cbWndExtra < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Only the same name under the same instance clashes: a module may reuse a system class's
    // name, and FindClass then prefers the module's own.
    if (FindExact(windowClass->lpszClassName, windowClass->hInstance) != Classes().end()) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    auto record = std::make_shared<WindowClass>();
    record->name = windowClass->lpszClassName;
    record->instance = windowClass->hInstance;
    record->style = windowClass->style;
    record->procedure = windowClass->lpfnWndProc;
    record->windowExtraBytes = windowClass->cbWndExtra;
    record->background = windowClass->hbrBackground;
    record->icon = windowClass->hIcon;
    Classes().push_back(std::move(record));
    // The atom: a number in the platform's range for class atoms, one per registration.
    static WORD nextAtom = 0xC000;
    // The first class gets 0xC000, the next 0xC001. The count stays at 0xFFFF, since one more step
    // would wrap to 0, the failure result.
    return nextAtom == 0xFFFF ? nextAtom : nextAtom++;
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance) {
    if (className == nullptr || IS_INTRESOURCE(className)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto& classes = Classes();
    // No fallback as in FindClass: a module cannot remove a system class by its name.
    auto found = FindExact(className, instance);
    if (found == classes.end()) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    // Live windows hold a reference to their class.
    if (found->use_count() > 1) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return FALSE;
    }
    // The table held the last reference, so this also frees the record.
    classes.erase(found);
    return TRUE;
}
