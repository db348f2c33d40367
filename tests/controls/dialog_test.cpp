// SPDX-License-Identifier: MIT
// The dialog manager: a dialog made from a template (pixels from dialog units, template
// order, the template's font), the WM_INITDIALOG focus rule, modal runs with the owner
// disabled and the result of EndDialog, nested dialogs, the dialog keys, the DLGPROC's
// results, the dialog codes the dialog keys ask for, and the dialog item functions.
#include <functional>
#include <map>

#include "controls_fixture.h"
#include "support/message_log.h"
#include "user/describe.h"

namespace controls_test {
namespace {

// The test's dialog procedure: the fixture points it at a lambda of the running test.
std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)> dialogHandler;

// Without a handler every message is answered FALSE, which leaves it to the dialog manager.
INT_PTR CALLBACK TestDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return dialogHandler ? dialogHandler(dialog, message, wParam, lParam) : FALSE;
}

// A page like the game's name entry: an edit box, labels and a button, 152x109 units.
const CeDialogItem kNameItems[] = {
    {1037, u"EDIT", u"", 0, 0x50810080, 0, 30, 74, 95, 14},
    {1039, u"STATIC", u"1345 is the 2nd Fastest Time!", 0, 0x50020001, 0, 7, 40, 138, 8},
    {-1, u"STATIC", u"Please Enter Your Name Below.", 0, 0x50020001, 0, 7, 60, 138, 9},
    {1060, u"BUTTON", u"Next >>", 0, 0x50010000, 0, 89, 90, 59, 14},
};
// The final 4 is the number of entries in kNameItems and must be changed together with that array,
// as in the other templates here.
const CeDialogTemplate kNameDialog{0x80C00840,       0, 0,          0, 152, 109, u"High Score",
                                   u"MS Sans Serif", 8, kNameItems, 4};

const CeDialogItem kTabItems[] = {
    {1017, u"BUTTON", u"Reset", 0, 0x50030003, 0, 95, 50, 31, 10},
    {1023, u"SysTabControl32", u"Tab2", 0, 0x5000000A, 0, 0, 1, 155, 153},
};
const CeDialogTemplate kTabDialog{0x80C00040,    0,         0, 0,         155, 159,
                                  u"Best Times", u"System", 8, kTabItems, 2};

// Run blocks in the dialog's modal loop until the dialog ends, so a test gets its code in by two
// ways: dialogHandler, called for the dialog's messages, and steps queued with Then, run one at a
// time when the loop is idle. Input sent in one step is handled by the loop before the next step
// looks at the result.
class DialogTest : public ControlsTest {
protected:
    void TearDown() override {
        // The handler captures locals of the finished test body by reference, so it must be gone
        // before the base class destroys windows and handles messages.
        dialogHandler = nullptr;
        ControlsTest::TearDown();
    }
    // Returns what EndDialog was given, or -1 when the dialog can't be made. The initParam arrives
    // as the lParam of WM_INITDIALOG.
    INT_PTR Run(const CeDialogTemplate& dialogTemplate, LPARAM initParam = 0) {
        return DialogBoxIndirectParamW(nullptr, &dialogTemplate, parent_, TestDialogProc,
                                       initParam);
    }
    // Queues a step for the next idle moment of whichever loop is running.
    void Then(std::function<void()> step) { backend_.steps.push_back(std::move(step)); }
    // Unlike Key, this does not pump. Tab, Enter and Escape are handled by the modal loop's dialog
    // manager, and a Pump inside a step would dispatch the keys past it.
    void PressKey(int virtualKey, bool shift = false) {
        ce::user::DeliverKey(virtualKey, true, shift, false);
        ce::user::DeliverKey(virtualKey, false, shift, false);
    }
    // TapCentre without the Pump, for the same reason as PressKey: the modal loop has to handle
    // the pen. The time moves on so that two taps can't become a double tap.
    void TapAt(HWND control) {
        RECT rect = ScreenRectOf(control);
        ce::device::AdvanceTime(1000);
        ce::user::DeliverPen(ce::user::PenAction::Down, (rect.left + rect.right) / 2,
                             (rect.top + rect.bottom) / 2);
        ce::user::DeliverPen(ce::user::PenAction::Up, (rect.left + rect.right) / 2,
                             (rect.top + rect.bottom) / 2);
    }
    // Written by the tests' own handlers and steps; what the parent window hears goes to heard_
    // instead.
    std::vector<std::string> log_;
};

// Subtracts the screen position of the dialog's client area, so the caption and border do not
// count in the result.
RECT ClientRectOfChild(HWND dialog, HWND control) {
    RECT rect = ScreenRectOf(control);
    POINT origin{0, 0};
    ClientToScreen(dialog, &origin);
    return {rect.left - origin.x, rect.top - origin.y, rect.right - origin.x,
            rect.bottom - origin.y};
}

TEST_F(DialogTest, ControlsComeInTemplateOrderInPixelsWithTheTemplateFont) {
    struct Expected {
        int id;
        // Relative to the dialog's client area. This font makes 4 horizontal units 6 pixels and 8
        // vertical units 13 pixels. Position and size are each rounded down before they are added:
        // the edit box has its top at 74 * 13 / 8 = 120 and a height of 14 * 13 / 8 = 22, so its
        // bottom is 142, where converting the sum 88 would give 143.
        RECT pixels;
        const char* text;
    };
    const Expected expected[] = {
        {1037, {45, 120, 187, 142}, ""},
        {1039, {10, 65, 217, 78}, "1345 is the 2nd Fastest Time!"},
        {-1, {10, 97, 217, 111}, "Please Enter Your Name Below."},
        {1060, {133, 146, 221, 168}, "Next >>"},
    };
    dialogHandler = [&](HWND dialog, UINT message, WPARAM, LPARAM lParam) -> INT_PTR {
        if (message != WM_INITDIALOG) {
            return FALSE;
        }
        // The value given to Run below.
        EXPECT_EQ(lParam, 77);
        RECT window = ScreenRectOf(dialog);
        // 152 * 6 / 4 = 228 wide and 109 * 13 / 8 = 177 high.
        EXPECT_EQ(window.right - window.left, 228);
        EXPECT_EQ(window.bottom - window.top, 177);
        // Centred over the 240 pixel wide parent: (240 - 228) / 2 = 6. Vertically 117 pixels are
        // left over, so the top is 26 + 58 = 84.
        EXPECT_EQ(window.left, 6) << "DS_CENTER";
        EXPECT_EQ(window.top, 26 + (294 - 177) / 2);
        EXPECT_EQ(Narrow(TextOf(dialog)), "High Score");
        // The first child and then each next sibling must follow the order of the template's
        // items.
        HWND control = GetWindow(dialog, GW_CHILD);
        for (const Expected& item : expected) {
            // Stops at the first missing control, since the checks below would only repeat the
            // failure with a null handle.
            if (!control) {
                ADD_FAILURE() << "missing control " << item.id;
                break;
            }
            EXPECT_EQ(GetDlgCtrlID(control), item.id);
            RECT pixels = ClientRectOfChild(dialog, control);
            EXPECT_EQ(pixels.left, item.pixels.left) << item.id;
            EXPECT_EQ(pixels.top, item.pixels.top) << item.id;
            EXPECT_EQ(pixels.right, item.pixels.right) << item.id;
            EXPECT_EQ(pixels.bottom, item.pixels.bottom) << item.id;
            EXPECT_EQ(Narrow(TextOf(control)), item.text);
            // WM_GETFONT answers 0 for a control that was never given a font.
            EXPECT_NE(SendMessageW(control, WM_GETFONT, 0, 0), 0) << item.id;
            control = GetWindow(control, GW_HWNDNEXT);
        }
        // After the last expected item there must be no further control.
        EXPECT_EQ(control, nullptr);
        // Ending the dialog from WM_INITDIALOG still has to give 42 as the result of the run.
        EndDialog(dialog, 42);
        return TRUE;
    };
    EXPECT_EQ(Run(kNameDialog, 77), 42);
    EXPECT_TRUE(backend_.steps.empty());
}

// TRUE from WM_INITDIALOG gives the focus to the first tab stop; FALSE keeps the focus the
// DLGPROC chose itself.
TEST_F(DialogTest, InitDialogResultDecidesTheFocus) {
    struct FocusCase {
        INT_PTR result;
        int focusedByProcedure;  // 0: none
        int expected;
    };
    // The third case shows that TRUE wins over the procedure's own choice: the focus was put on
    // 1060 but ends on 1037.
    const FocusCase cases[] = {{TRUE, 0, 1037}, {FALSE, 1060, 1060}, {TRUE, 1060, 1037}};
    for (const FocusCase& focusCase : cases) {
        int seen = 0;
        dialogHandler = [&](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
            if (message == WM_INITDIALOG) {
                if (focusCase.focusedByProcedure) {
                    SetFocus(GetDlgItem(dialog, focusCase.focusedByProcedure));
                }
                // The dialog manager sets the focus only after WM_INITDIALOG has returned, so the
                // focus is read in a later step. The dialog handle is captured by value because
                // this parameter is gone by then; the other captures are locals of the test body,
                // which waits in Run.
                Then([&, dialog] {
                    seen = GetDlgCtrlID(GetFocus());
                    EndDialog(dialog, 1);
                });
                return focusCase.result;
            }
            return FALSE;
        };
        Run(kNameDialog);
        EXPECT_EQ(seen, focusCase.expected)
            << "result " << focusCase.result << " procedure focus " << focusCase.focusedByProcedure;
    }
}

TEST_F(DialogTest, OwnerIsDisabledAndInactiveWhileTheDialogRuns) {
    // Starts with the opposite of the expected value, so the test also fails if the step never
    // runs.
    bool ownerEnabled = true;
    HWND active = nullptr;
    HWND dialogWindow = nullptr;
    dialogHandler = [&](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
        if (message == WM_INITDIALOG) {
            dialogWindow = dialog;
            Then([&, dialog] {
                ownerEnabled = IsWindowEnabled(parent_);
                active = GetActiveWindow();
                EndDialog(dialog, 1099);
            });
            return TRUE;
        }
        return FALSE;
    };
    EXPECT_EQ(Run(kNameDialog), 1099);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_EQ(active, dialogWindow);
    // By the time the run returns, the owner must be enabled and active again.
    EXPECT_TRUE(IsWindowEnabled(parent_));
    EXPECT_EQ(GetActiveWindow(), parent_);
    EXPECT_FALSE(IsWindow(dialogWindow)) << "the dialog is destroyed after its loop";
}

// An outer page whose button ends it and runs the next page from inside its command, with
// the same owner, as the game's About pages do.
TEST_F(DialogTest, ADialogRunFromAnotherDialogsCommandNests) {
    HWND outer = nullptr;
    dialogHandler = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
        // Both dialogs share this handler. A null outer marks the first WM_INITDIALOG; the second
        // one falls through to the inner branch.
        if (message == WM_INITDIALOG && !outer) {
            outer = dialog;
            log_.push_back("outer init");
            Then([&, dialog] { TapAt(GetDlgItem(dialog, 1060)); });
            return TRUE;
        }
        if (message == WM_INITDIALOG) {
            log_.push_back("inner init");
            Then([&, dialog] {
                log_.push_back(std::string("inner active ") +
                               (GetActiveWindow() == dialog ? "yes" : "no") + " owner enabled " +
                               (IsWindowEnabled(parent_) ? "yes" : "no") + " outer shown " +
                               (IsWindowVisible(outer) ? "yes" : "no"));
                EndDialog(dialog, 1);
            });
            return TRUE;
        }
        // Comparing with outer keeps a command of the inner dialog from starting yet another run.
        if (message == WM_COMMAND && dialog == outer && LOWORD(wParam) == 1060) {
            // State 8 is BST_FOCUS alone: the button is no longer pushed when its command arrives.
            LRESULT state = SendDlgItemMessageW(dialog, 1060, BM_GETSTATE, 0, 0);
            log_.push_back("outer command 1060 state " + std::to_string(state));
            // EndDialog sets the result, but the outer run can't return while this command is
            // being handled. The inner dialog therefore opens, runs and returns 1 before the outer
            // run returns 1060, and the log expects the outer window to be hidden meanwhile.
            EndDialog(dialog, 1060);
            INT_PTR inner = Run(kNameDialog);
            log_.push_back("inner returned " + std::to_string(inner));
            return TRUE;
        }
        return FALSE;
    };
    INT_PTR result = Run(kNameDialog);
    log_.push_back("outer returned " + std::to_string(result));
    const std::vector<std::string> chain = {
        "outer init",       "outer command 1060 state 8",
        "inner init",       "inner active yes owner enabled no outer shown no",
        "inner returned 1", "outer returned 1060",
    };
    EXPECT_EQ(log_, chain);
    EXPECT_TRUE(IsWindowEnabled(parent_));
    EXPECT_EQ(GetActiveWindow(), parent_);
}

// Focus starts on the edit box 1037, Tab takes it to 1060 and Shift+Tab back again. Escape then
// gives command 2 and Enter command 1, although the template has no control with either id. Escape
// comes first because the handler ends the dialog only for IDOK.
TEST_F(DialogTest, TabMovesTheFocusAndEnterAndEscapeAreOkAndCancel) {
    dialogHandler = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
        if (message == WM_INITDIALOG) {
            Then([&] { PressKey(VK_TAB); });
            Then([&] {
                log_.push_back("focus " + std::to_string(GetDlgCtrlID(GetFocus())));
                PressKey(VK_TAB, true);
            });
            Then([&] {
                log_.push_back("focus " + std::to_string(GetDlgCtrlID(GetFocus())));
                PressKey(VK_ESCAPE);
            });
            Then([&] { PressKey(VK_RETURN); });
            return TRUE;
        }
        // The edit box also sends WM_COMMAND when it gains or loses the focus; the code check
        // keeps those out of the log.
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
            log_.push_back("command " + std::to_string(LOWORD(wParam)));
            if (LOWORD(wParam) == IDOK) {
                EndDialog(dialog, IDOK);
            }
            return TRUE;
        }
        return FALSE;
    };
    EXPECT_EQ(Run(kNameDialog), IDOK);
    const std::vector<std::string> keys = {"focus 1060", "focus 1037", "command 2", "command 1"};
    EXPECT_EQ(log_, keys);
}

// A DLGPROC that answers TRUE to every notification has handled it: the control gets the
// dialog's message result (0), so a tab change is not refused.
TEST_F(DialogTest, HandledNotificationsAnswerTheMessageResult) {
    int selected = -1;
    dialogHandler = [&](HWND dialog, UINT message, WPARAM, LPARAM lParam) -> INT_PTR {
        if (message == WM_INITDIALOG) {
            HWND tabs = GetDlgItem(dialog, 1023);
            for (const char16_t* text : {u"Easy", u"Normal"}) {
                TCITEMW item{};
                item.mask = TCIF_TEXT;
                // The field is a non-const pointer because the same structure also serves for
                // reading text back; inserting only reads it.
                item.pszText = const_cast<LPWSTR>(text);
                // Index 9 is beyond the end both times, which appends the tab: Easy becomes 0 and
                // Normal 1.
                SendMessageW(tabs, TCM_INSERTITEMW, 9, reinterpret_cast<LPARAM>(&item));
            }
            Then([&, tabs] {
                ce::user::DumpEntry self;
                std::vector<ce::user::DumpEntry> items;
                // The tab control describes its own tabs, so the tap needs no guess about their
                // widths. With fewer than two tabs, at(1) throws instead of reading past the end.
                SendMessageW(tabs, ce::user::kMsgDescribe, reinterpret_cast<WPARAM>(&self),
                             reinterpret_cast<LPARAM>(&items));
                const RECT& tab = items.at(1).rect;
                ce::user::DeliverPen(ce::user::PenAction::Down, tab.left + 5, tab.top + 5);
                ce::user::DeliverPen(ce::user::PenAction::Up, tab.left + 5, tab.top + 5);
            });
            Then([&, dialog, tabs] {
                // Read one step later, when the loop has handled the tap.
                selected = static_cast<int>(SendMessageW(tabs, TCM_GETCURSEL, 0, 0));
                EndDialog(dialog, 1);
            });
            return TRUE;
        }
        if (message == WM_NOTIFY) {
            log_.push_back(NotificationName(reinterpret_cast<const NMHDR*>(lParam)->code));
            // If this TRUE itself reached the tab control, TCN_SELCHANGING would count as refused:
            // the selection would not get to 1 and TCN_SELCHANGE would be missing from the log.
            return TRUE;
        }
        return FALSE;
    };
    Run(kTabDialog);
    EXPECT_EQ(selected, 1);
    const std::vector<std::string> notes = {"TCN_SELCHANGING", "TCN_SELCHANGE"};
    EXPECT_EQ(log_, notes);
}

// ---- The dialog codes behind the dialog keys ------------------------------------------------

using ce::test::ExpectSequence;
using ce::test::MessageLog;
using ce::test::Msg;

// A control of the test's own that answers WM_GETDLGCODE with `probeCode`.
LRESULT probeCode = 0;

// Reads probeCode at each call, so one registered class serves all the cases.
LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return message == WM_GETDLGCODE ? probeCode : DefWindowProcW(window, message, wParam, lParam);
}

// Logs what reaches a control of the dialog and what it answers, around its own procedure.
std::map<HWND, WNDPROC> ownProcedures;

// The message is recorded before the control's own procedure runs, so messages caused by it come
// later in the log. Its place is remembered because the result is known only afterwards, when
// other entries may have followed. Record gives no place for some messages; they are passed on all
// the same.
LRESULT CALLBACK LoggingSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    std::optional<size_t> place = MessageLog::Instance().Record(window, message, wParam, lParam);
    LRESULT result = ownProcedures.at(window)(window, message, wParam, lParam);
    if (place) {
        MessageLog::Instance().SetResult(*place, result);
    }
    return result;
}

// The array order is also the Tab order: 1037, 1060, 1017, 1070. The cases below depend on it. The
// CodeProbe class has to be registered before this template is run.
const CeDialogItem kCodeItems[] = {
    {1037, u"EDIT", u"", 0, 0x50810080, 0, 30, 74, 95, 14},
    {1060, u"BUTTON", u"Next >>", 0, 0x50010000, 0, 89, 90, 59, 14},
    {1017, u"BUTTON", u"Reset", 0, 0x50010003, 0, 7, 90, 40, 10},
    {1070, u"CodeProbe", u"", 0, 0x50010000, 0, 7, 7, 20, 20},
    {-1, u"STATIC", u"Name", 0, 0x50020000, 0, 7, 60, 100, 9},
};
const CeDialogTemplate kCodeDialog{0x80C00840,       0, 0,          0, 152, 109, u"Codes",
                                   u"MS Sans Serif", 8, kCodeItems, 5};

constexpr LRESULT kEditCode = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
// A push button that is not the default one. Enter clicks it when it has the focus.
constexpr LRESULT kPushCode = DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
// No push button bit, so Enter on the check box is not a click on it but the dialog's IDOK.
constexpr LRESULT kCheckCode = DLGC_BUTTON;

// BN_CLICKED is 0, so the value equals the id itself.
WPARAM Clicked(int id) {
    return MAKEWPARAM(id, BN_CLICKED);
}

// One key press with the focus on a given control, and the messages it has to cause, in order. A
// new case needs no code besides its entry in the table.
struct CodeCase {
    const char* name;
    int focus;  // the control that has the focus when the key is pressed
    int key;
    bool shift;
    // Used only by the probe control; the others answer with the code of their own class.
    LRESULT probeCode;
    // The query for a key carries a pointer to the key's message as lParam, which has no fixed
    // value, hence std::nullopt there. The query to a control that has just received the focus
    // carries 0 for both parameters.
    std::vector<Msg> expected;
};

// The dialog manager asks the focused control for its code with the key and its message, and
// uses Tab, Enter and Escape only when the control does not want them; a control the focus
// comes to by Tab is asked again, and one that keeps a selection gets all its text selected.
TEST_F(DialogTest, DialogKeysAskTheFocusedControlsDialogCode) {
    // As the end of EM_SETSEL, with 0 as the start, -1 stands for the end of the text.
    const LPARAM wholeText = -1;
    // When the dialog manager uses a key, the control sees no WM_KEYDOWN or WM_CHAR, only the
    // WM_KEYUP, which goes to whichever control has the focus by then: after Tab from the name box
    // that is Next. With DLGC_WANTTAB or DLGC_WANTALLKEYS the probe gets all three.
    const CodeCase cases[] = {
        {"TabLeavesTheEditBox",
         1037,
         VK_TAB,
         false,
         0,
         {{"name box", WM_GETDLGCODE, VK_TAB, std::nullopt, 0, kEditCode},
          {"name box", WM_KILLFOCUS},
          {"dialog", WM_COMMAND, MAKEWPARAM(1037, EN_KILLFOCUS)},
          {"Next", WM_SETFOCUS},
          {"Next", WM_GETDLGCODE, 0, 0, 0, kPushCode},
          {"Next", WM_KEYUP, VK_TAB}}},
        {"ShiftTabSelectsTheEditBoxText",
         1060,
         VK_TAB,
         true,
         0,
         {{"Next", WM_GETDLGCODE, VK_TAB, std::nullopt, 0, kPushCode},
          {"Next", WM_KILLFOCUS},
          {"name box", WM_SETFOCUS},
          {"dialog", WM_COMMAND, MAKEWPARAM(1037, EN_SETFOCUS)},
          {"name box", WM_GETDLGCODE, 0, 0, 0, kEditCode},
          {"name box", EM_SETSEL, 0, wholeText},
          {"name box", WM_KEYUP, VK_TAB}}},
        {"TabToAControlWithoutCode",
         1017,
         VK_TAB,
         false,
         0,
         {{"Reset", WM_GETDLGCODE, VK_TAB, std::nullopt, 0, kCheckCode},
          {"Reset", WM_KILLFOCUS},
          {"probe", WM_SETFOCUS},
          {"probe", WM_GETDLGCODE, 0, 0, 0, 0},
          {"probe", WM_KEYUP, VK_TAB}}},
        {"TabStaysWithAControlThatWantsIt",
         1070,
         VK_TAB,
         false,
         DLGC_WANTTAB,
         {{"probe", WM_GETDLGCODE, VK_TAB, std::nullopt, 0, DLGC_WANTTAB},
          {"probe", WM_KEYDOWN, VK_TAB},
          {"probe", WM_CHAR, '\t'},
          {"probe", WM_KEYUP, VK_TAB}}},
        {"EnterClicksTheFocusedPushButton",
         1060,
         VK_RETURN,
         false,
         0,
         {{"Next", WM_GETDLGCODE, VK_RETURN, std::nullopt, 0, kPushCode},
          {"dialog", WM_COMMAND, Clicked(1060)},
          {"Next", WM_KEYUP, VK_RETURN}}},
        {"EnterOnACheckBoxIsOk",
         1017,
         VK_RETURN,
         false,
         0,
         {{"Reset", WM_GETDLGCODE, VK_RETURN, std::nullopt, 0, kCheckCode},
          {"dialog", WM_COMMAND, Clicked(IDOK)},
          {"Reset", WM_KEYUP, VK_RETURN}}},
        {"EnterGoesToAControlThatWantsAllKeys",
         1070,
         VK_RETURN,
         false,
         DLGC_WANTALLKEYS,
         {{"probe", WM_GETDLGCODE, VK_RETURN, std::nullopt, 0, DLGC_WANTALLKEYS},
          {"probe", WM_KEYDOWN, VK_RETURN},
          {"probe", WM_CHAR, '\r'},
          {"probe", WM_KEYUP, VK_RETURN}}},
        {"EscapeInTheEditBoxIsCancel",
         1037,
         VK_ESCAPE,
         false,
         0,
         {{"name box", WM_GETDLGCODE, VK_ESCAPE, std::nullopt, 0, kEditCode},
          {"dialog", WM_COMMAND, Clicked(IDCANCEL)},
          {"name box", WM_KEYUP, VK_ESCAPE}}},
    };
    WNDCLASSW probeClass{};
    probeClass.lpfnWndProc = ProbeProc;
    probeClass.lpszClassName = u"CodeProbe";
    RegisterClassW(&probeClass);
    // Must hold every id in kCodeItems, the label's -1 included, because the loop below looks up
    // each child with at(), which throws for a missing one.
    const std::map<int, std::string> names = {
        {1037, "name box"}, {1060, "Next"}, {1017, "Reset"}, {1070, "probe"}, {-1, "label"}};
    for (const CodeCase& codeCase : cases) {
        // Set before the dialog is made, so that a query made while it opens already gets this
        // case's answer.
        probeCode = codeCase.probeCode;
        dialogHandler = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) -> INT_PTR {
            if (message == WM_INITDIALOG) {
                MessageLog::Instance().Name(dialog, "dialog");
                for (HWND control = GetWindow(dialog, GW_CHILD); control;
                     control = GetWindow(control, GW_HWNDNEXT)) {
                    MessageLog::Instance().Name(control, names.at(GetDlgCtrlID(control)));
                    // SetWindowLongW returns the procedure it replaces; LoggingSubclass needs it
                    // to pass each message on.
                    ownProcedures[control] = reinterpret_cast<WNDPROC>(SetWindowLongW(
                        control, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(LoggingSubclass)));
                }
                // Goes together with the FALSE returned below, which makes the dialog manager keep
                // this focus.
                SetFocus(GetDlgItem(dialog, codeCase.focus));
                Then([&] {
                    // Drops what opening the dialog and setting the focus have logged, so the
                    // comparison starts at the key press.
                    MessageLog::Instance().Clear();
                    PressKey(codeCase.key, codeCase.shift);
                });
                Then([&, dialog] {
                    // The log is taken before EndDialog, so the messages of closing are not
                    // compared.
                    ExpectSequence(MessageLog::Instance().Take(), codeCase.expected, codeCase.name);
                    EndDialog(dialog, 1);
                });
                return FALSE;
            }
            if (message == WM_COMMAND) {
                // The dialog window is not subclassed, so its commands are logged here. IDOK and
                // IDCANCEL do not end the dialog; only the second step does.
                MessageLog::Instance().Record(dialog, message, wParam, lParam);
                return TRUE;
            }
            return FALSE;
        };
        Run(kCodeDialog);
        // Only after the run: the controls still receive messages while they are destroyed, and
        // LoggingSubclass would throw for a handle that is no longer in the map.
        ownProcedures.clear();
        MessageLog::Instance().Clear();
    }
    // Without this, repeating the test in the same process would find the class name taken.
    UnregisterClassW(u"CodeProbe", nullptr);
}

// All checks run inside WM_INITDIALOG, when the controls exist already.
TEST_F(DialogTest, ItemFunctions) {
    dialogHandler = [&](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
        if (message != WM_INITDIALOG) {
            return FALSE;
        }
        HWND edit = GetDlgItem(dialog, 1037);
        HWND button = GetDlgItem(dialog, 1060);
        EXPECT_EQ(GetDlgItem(dialog, 4242), nullptr);
        EXPECT_TRUE(SetDlgItemTextW(dialog, 1039, u"  57 is the 2nd Fastest Time!"));
        WCHAR buffer[8] = {};
        // Eight characters of room hold seven and the terminator, so the text is cut after "  57
        // is" and the count excludes the terminator.
        EXPECT_EQ(GetDlgItemTextW(dialog, 1039, buffer, 8), 7u);
        EXPECT_EQ(std::u16string(buffer), u"  57 is");
        EXPECT_EQ(GetDlgItemTextW(dialog, 4242, buffer, 8), 0u);
        // The buffer still held the text read before, so this shows that a missing control empties
        // it.
        EXPECT_EQ(buffer[0], u'\0');
        // A null control means to start from the beginning. The two labels lie between the edit
        // box and the button in the template but are no tab stops, so they are skipped.
        EXPECT_EQ(GetNextDlgTabItem(dialog, nullptr, FALSE), edit);
        EXPECT_EQ(GetNextDlgTabItem(dialog, edit, FALSE), button);
        EXPECT_EQ(GetNextDlgTabItem(dialog, button, FALSE), edit) << "round the dialog";
        // Backwards from the first tab stop goes round to the last.
        EXPECT_EQ(GetNextDlgTabItem(dialog, edit, TRUE), button);
        EXPECT_EQ(SendDlgItemMessageW(dialog, 1037, WM_GETTEXTLENGTH, 0, 0), 0);
        EXPECT_FALSE(CheckDlgButton(dialog, 4242, BST_CHECKED));
        RECT rect{158, 170, 158, 170};
        EXPECT_TRUE(MapDialogRect(dialog, &rect));
        // 158 * 6 / 4 = 237 and 170 * 13 / 8 = 276.25, rounded down to 276: the same scale as for
        // the controls' positions.
        EXPECT_EQ(rect.left, 237);
        EXPECT_EQ(rect.top, 276);
        EndDialog(dialog, 1);
        return TRUE;
    };
    Run(kNameDialog);
}

// Uses the tab dialog because its control 1017 is a check box. CheckDlgButton sets the mark
// directly, without a click.
TEST_F(DialogTest, ButtonsOfADialogAnswerCheckFunctions) {
    dialogHandler = [&](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
        if (message != WM_INITDIALOG) {
            return FALSE;
        }
        EXPECT_EQ(IsDlgButtonChecked(dialog, 1017), BST_UNCHECKED);
        EXPECT_TRUE(CheckDlgButton(dialog, 1017, BST_CHECKED));
        EXPECT_EQ(IsDlgButtonChecked(dialog, 1017), BST_CHECKED);
        EndDialog(dialog, 1);
        return TRUE;
    };
    Run(kTabDialog);
}

TEST_F(DialogTest, MissingTemplateOrClassFails) {
    // Called directly because Run takes a reference and can't pass a null template.
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, nullptr, parent_, TestDialogProc, 0), -1);
    // A single control whose class is not registered is enough to make the whole dialog fail.
    const CeDialogItem unknown[] = {{5, u"NoSuchClass", u"", 0, 0x50000000, 0, 0, 0, 10, 10}};
    const CeDialogTemplate broken{0x80C00040, 0, 0, 0, 50, 50, u"Broken", u"System", 8, unknown, 1};
    bool initialised = false;
    dialogHandler = [&](HWND, UINT message, WPARAM, LPARAM) -> INT_PTR {
        // Collects over all messages, so a single WM_INITDIALOG is enough to fail the check below.
        initialised |= message == WM_INITDIALOG;
        return FALSE;
    };
    EXPECT_EQ(Run(broken), -1);
    EXPECT_FALSE(initialised);
    // A failed start must not leave the owner disabled, as there is no dialog whose end would
    // enable it again.
    EXPECT_TRUE(IsWindowEnabled(parent_));
}

}  // namespace
}  // namespace controls_test
