// SPDX-License-Identifier: MIT
// The dialog manager: the dialog window class, DefDlgProcW, creating a dialog and its
// controls from a template, and modal dialogs: a nested message loop that ends when
// EndDialog sets the dialog's flag and wakes the loop (or when the program quits, or the
// dialog is destroyed with its owner).
#include "user/dialog.h"

#include <memory>
#include <mutex>
#include <vector>

#include "ce/controls.h"
#include "ce/gdi.h"
#include "ce/kernel.h"
#include "user/describe.h"
#include "user/modal.h"
#include "user/screen_layout.h"
#include "user/shell_hooks.h"
#include "user/state_table.h"

namespace ce::user::dialog {
namespace {

// Room for DWL_MSGRESULT (0) and DWL_USER (8).
constexpr int kDialogExtraBytes = 16;
constexpr COLORREF kDialogBackground = RGB(255, 255, 255);

// A GDI object the dialog made for itself and frees when it goes.
struct OwnedObject {
    HGDIOBJ object = nullptr;
    explicit OwnedObject(HGDIOBJ owned) : object(owned) {}
    OwnedObject(OwnedObject&& other) noexcept : object(other.object) { other.object = nullptr; }
    OwnedObject(const OwnedObject&) = delete;
    OwnedObject& operator=(const OwnedObject&) = delete;
    OwnedObject& operator=(OwnedObject&&) = delete;
    ~OwnedObject() {
        if (object) {
            DeleteObject(object);
        }
    }
};

struct OwnedIcon {
    HICON icon = nullptr;
    explicit OwnedIcon(HICON owned) : icon(owned) {}
    OwnedIcon(OwnedIcon&& other) noexcept : icon(other.icon) { other.icon = nullptr; }
    OwnedIcon(const OwnedIcon&) = delete;
    OwnedIcon& operator=(const OwnedIcon&) = delete;
    OwnedIcon& operator=(OwnedIcon&&) = delete;
    ~OwnedIcon() {
        if (icon) {
            DestroyIcon(icon);
        }
    }
};

struct DialogState {
    DLGPROC procedure = nullptr;
    HFONT font = nullptr;
    std::vector<OwnedObject> objects;  // the font and the static pictures of the template
    std::vector<OwnedIcon> icons;
    HWND savedFocus = nullptr;  // the control that had the focus when the dialog was left
    // Modal dialogs.
    bool ended = false;
    INT_PTR result = 0;
    HWND owner = nullptr;
    bool ownerDisabled = false;  // the dialog disabled its owner and gives it back
};

// What CreateWindowExW carries to the dialog's WM_CREATE.
struct DialogCreation {
    DLGPROC procedure;
};

StateTable<DialogState>& States() {
    static StateTable<DialogState> states;
    return states;
}

// The dialog a window belongs to: itself or its nearest ancestor that is a dialog.
HWND DialogOf(HWND window) {
    for (HWND candidate = window; candidate; candidate = GetParent(candidate)) {
        if (States().Find(candidate)) {
            return candidate;
        }
        if (!(GetWindowLongW(candidate, GWL_STYLE) & WS_CHILD)) {
            break;
        }
    }
    return nullptr;
}

// What the control handles itself of `key` (0: none in particular), as it answers
// WM_GETDLGCODE; `message` is the key's message, if any.
LRESULT DialogCodeOf(HWND control, WPARAM key, const MSG* message) {
    return SendMessageW(control, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(message));
}

// Gives the focus to a control; one that keeps a selection (an edit box) and is moved to
// this way has all its text selected.
void FocusControl(HWND control) {
    SetFocus(control);
    if (DialogCodeOf(control, 0, nullptr) & DLGC_HASSETSEL) {
        SendMessageW(control, EM_SETSEL, 0, -1);
    }
}

HWND FirstTabStop(HWND dialog) {
    return GetNextDlgTabItem(dialog, nullptr, FALSE);
}

void RestoreFocus(HWND dialog, DialogState& state) {
    HWND target = state.savedFocus;
    if (!target || !IsChild(dialog, target) || !IsWindowEnabled(target) ||
        !(GetWindowLongW(target, GWL_STYLE) & WS_VISIBLE)) {
        target = FirstTabStop(dialog);
    }
    if (target) {
        SetFocus(target);
    }
}

void OnActivate(HWND dialog, DialogState& state, WORD how) {
    if (how == WA_INACTIVE) {
        if (HWND focus = GetFocus(); IsChild(dialog, focus)) {
            state.savedFocus = focus;
        }
        return;
    }
    if (!IsChild(dialog, GetFocus())) {
        RestoreFocus(dialog, state);
    }
}

LRESULT EraseBackground(HWND dialog, HDC dc) {
    RECT client{};
    GetClientRect(dialog, &client);
    HBRUSH brush = CreateSolidBrush(kDialogBackground);
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    return 1;
}

// Messages whose DLGPROC result is the window procedure's result; for the others a TRUE
// from the DLGPROC means "handled" and the result is DWL_MSGRESULT.
bool ReturnsProcedureResult(UINT message) {
    return message == WM_INITDIALOG || message == WM_CTLCOLORSTATIC;
}

LRESULT CALLBACK DialogWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        auto* creation = static_cast<const DialogCreation*>(create->lpCreateParams);
        States().Create(dialog)->procedure = creation ? creation->procedure : nullptr;
        return 0;
    }
    auto state = States().Find(dialog);
    if (!state || message == kMsgDescribe) {
        return DefWindowProcW(dialog, message, wParam, lParam);
    }
    INT_PTR handled = state->procedure ? state->procedure(dialog, message, wParam, lParam) : 0;
    if (message == WM_DESTROY) {
        States().Erase(dialog);
        return 0;
    }
    if (ReturnsProcedureResult(message)) {
        return handled ? handled : DefDlgProcW(dialog, message, wParam, lParam);
    }
    if (handled) {
        return GetWindowLongW(dialog, DWL_MSGRESULT);
    }
    return DefDlgProcW(dialog, message, wParam, lParam);
}

void RegisterDialogClass() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DialogWindowProc;
        windowClass.cbWndExtra = kDialogExtraBytes;
        windowClass.lpszClassName = CE_DIALOG_CLASS;
        RegisterClassW(&windowClass);
    });
}

// ---- Creating a dialog ---------------------------------------------------------------------

HFONT CreateDialogFont(const DialogRecord& record) {
    if (!(record.style & DS_SETFONT) || record.fontFace.empty()) {
        return nullptr;
    }
    LOGFONTW font{};
    font.lfHeight = FontHeightForPoints(record.fontPointSize > 0 ? record.fontPointSize : 8);
    font.lfWeight = FW_NORMAL;
    record.fontFace.copy(font.lfFaceName, LF_FACESIZE - 1);
    return CreateFontIndirectW(&font);
}

// Where the dialog goes on the screen: centred below the navigation bar with DS_CENTER, else
// at its template position, counted from the owner's client area (from the screen with
// DS_ABSALIGN or without an owner).
POINT PlaceDialog(const DialogRecord& record, HWND owner) {
    if (record.style & DS_CENTER) {
        int screenWidth = GetSystemMetrics(SM_CXSCREEN);
        int screenHeight = GetSystemMetrics(SM_CYSCREEN);
        return {(screenWidth - record.size.cx) / 2,
                kNavBarHeight + (screenHeight - kNavBarHeight - record.size.cy) / 2};
    }
    POINT origin{HorizontalPixels(record.origin.x), VerticalPixels(record.origin.y)};
    if (owner && !(record.style & DS_ABSALIGN)) {
        ClientToScreen(owner, &origin);
    }
    return origin;
}

bool IsStaticClass(const std::u16string& name) {
    return lstrcmpiW(name.c_str(), u"Static") == 0;
}

// A static picture of the template shows the icon or bitmap of the dialog's module.
void LoadStaticPicture(HWND control, const ControlRecord& record, HINSTANCE instance,
                       DialogState& state) {
    DWORD type = record.style & SS_TYPEMASK;
    if (type == SS_ICON) {
        if (HICON icon = LoadIconW(instance, MAKEINTRESOURCEW(record.resourceId))) {
            state.icons.emplace_back(icon);
            SendMessageW(control, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
        }
    } else if (type == SS_BITMAP) {
        if (HGDIOBJ bitmap = LoadBitmapW(instance, MAKEINTRESOURCEW(record.resourceId))) {
            state.objects.emplace_back(bitmap);
            SendMessageW(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
        }
    }
}

bool CreateControl(HWND dialog, const ControlRecord& record, HINSTANCE instance,
                   DialogState& state) {
    const RECT& r = record.pixels;
    HWND control = CreateWindowExW(
        record.exStyle, record.className.c_str(), record.text.c_str(), record.style | WS_CHILD,
        r.left, r.top, r.right - r.left, r.bottom - r.top, dialog,
        reinterpret_cast<HMENU>(static_cast<intptr_t>(record.id)), instance, nullptr);
    if (!control) {
        return false;
    }
    if (state.font) {
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
    }
    if (record.resourceId != 0 && IsStaticClass(record.className)) {
        LoadStaticPicture(control, record, instance, state);
    }
    return true;
}

// Creates the dialog window hidden, with its controls in template order, and sends
// WM_INITDIALOG; returns null (and nothing stays) when a control cannot be made.
HWND CreateDialogWindow(HINSTANCE instance, const DialogRecord& record, HWND owner,
                        DLGPROC procedure, LPARAM initParam) {
    RegisterDialogClass();
    POINT place = PlaceDialog(record, owner);
    DialogCreation creation{procedure};
    HWND dialog = CreateWindowExW(record.exStyle, CE_DIALOG_CLASS, record.caption.c_str(),
                                  record.style & ~WS_VISIBLE, place.x, place.y, record.size.cx,
                                  record.size.cy, owner, nullptr, instance, &creation);
    auto state = States().Find(dialog);
    if (!state) {
        return nullptr;
    }
    state->font = CreateDialogFont(record);
    if (state->font) {
        state->objects.emplace_back(state->font);
        SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(state->font), FALSE);
    }
    for (const ControlRecord& control : record.controls) {
        if (!CreateControl(dialog, control, instance, *state)) {
            DestroyWindow(dialog);
            return nullptr;
        }
    }
    HWND firstTabStop = FirstTabStop(dialog);
    if (SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstTabStop), initParam) &&
        IsWindow(dialog)) {
        if (HWND target = FirstTabStop(dialog)) {
            FocusControl(target);
            state->savedFocus = target;
        }
    }
    return IsWindow(dialog) ? dialog : nullptr;
}

// ---- Modal dialogs -------------------------------------------------------------------------

HWND TopLevelOf(HWND window) {
    while (window && (GetWindowLongW(window, GWL_STYLE) & WS_CHILD)) {
        window = GetParent(window);
    }
    return window;
}

void GiveOwnerBack(DialogState& state) {
    if (state.ownerDisabled) {
        state.ownerDisabled = false;
        EnableWindow(state.owner, TRUE);
    }
}

// The keys the dialog manager uses, unless the focused control's code says it wants them
// itself: all keys, or Tab in particular.
bool IsDialogKey(WPARAM key) {
    return key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE;
}

bool WantsKey(LRESULT code, WPARAM key) {
    return (code & (DLGC_WANTALLKEYS | (key == VK_TAB ? DLGC_WANTTAB : 0))) != 0;
}

// Tab and Shift+Tab move the focus among the dialog's tab stops; Enter clicks the push button
// that has the focus, as the default button it then is, and is the dialog's OK command
// otherwise; Escape presses the navigation bar's "ok" of a dialog that shows it, and is Cancel
// otherwise. Returns true when the key was used.
bool HandleDialogKey(const MSG& message) {
    if (message.message != WM_KEYDOWN || !IsDialogKey(message.wParam)) {
        return false;
    }
    HWND dialog = DialogOf(message.hwnd);
    if (!dialog) {
        return false;
    }
    HWND focus = GetFocus();
    HWND control = IsChild(dialog, focus) ? focus : nullptr;
    LRESULT code = control ? DialogCodeOf(control, message.wParam, &message) : 0;
    if (WantsKey(code, message.wParam)) {
        return false;
    }
    switch (message.wParam) {
        case VK_TAB: {
            bool backwards = GetKeyState(VK_SHIFT) < 0;
            HWND next = GetNextDlgTabItem(dialog, control, backwards ? TRUE : FALSE);
            if (next) {
                FocusControl(next);
            }
            return true;
        }
        case VK_ESCAPE:
            if (ce::user::TheShellHooks().pressDoneButton(dialog)) {
                return true;
            }
            [[fallthrough]];
        case VK_RETURN: {
            int command = message.wParam == VK_RETURN ? IDOK : IDCANCEL;
            HWND button = GetDlgItem(dialog, command);
            if (command == IDOK && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
                command = GetDlgCtrlID(control);
                button = control;
            }
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED),
                         reinterpret_cast<LPARAM>(button));
            return true;
        }
        default:
            return false;
    }
}

}  // namespace
}  // namespace ce::user::dialog

using namespace ce::user::dialog;

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND owner,
                                DLGPROC procedure, LPARAM initParam) {
    if (!dialogTemplate) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    owner = TopLevelOf(owner);
    DialogRecord record = ReadTemplate(*dialogTemplate);
    HWND dialog = CreateDialogWindow(instance, record, owner, procedure, initParam);
    auto state = States().Find(dialog);
    if (!state) {
        return -1;
    }
    state->owner = owner;
    if (!state->ended) {
        if (owner && IsWindowEnabled(owner)) {
            state->ownerDisabled = true;
            EnableWindow(owner, FALSE);
        }
        ShowWindow(dialog, SW_SHOW);
        SetActiveWindow(dialog);
        ce::user::TheShellHooks().keepInputPanelOnTop();
        ce::user::RunModalLoop([&] { return state->ended || !IsWindow(dialog); }, HandleDialogKey);
    }
    // The owner is enabled before the dialog goes, so that it takes the activation back.
    GiveOwnerBack(*state);
    if (IsWindow(dialog)) {
        DestroyWindow(dialog);
    }
    if (owner && IsWindow(owner) && IsWindowEnabled(owner) && !GetActiveWindow()) {
        SetActiveWindow(owner);
    }
    return state->result;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    auto state = States().Find(dialog);
    if (!state) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    state->ended = true;
    state->result = result;
    GiveOwnerBack(*state);
    ShowWindow(dialog, SW_HIDE);
    PostMessageW(dialog, WM_NULL, 0, 0);
    return TRUE;
}

LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto state = States().Find(dialog);
    if (!state) {
        return DefWindowProcW(dialog, message, wParam, lParam);
    }
    switch (message) {
        case WM_ACTIVATE:
            OnActivate(dialog, *state, LOWORD(wParam));
            return 0;
        case WM_SETFOCUS:
            RestoreFocus(dialog, *state);
            return 0;
        case WM_ERASEBKGND:
            return EraseBackground(dialog, reinterpret_cast<HDC>(wParam));
        case WM_CLOSE:
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
            return 0;
        case WM_SETFONT:
            state->font = reinterpret_cast<HFONT>(wParam);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(state->font);
        default:
            return DefWindowProcW(dialog, message, wParam, lParam);
    }
}
