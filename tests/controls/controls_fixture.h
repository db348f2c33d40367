// SPDX-License-Identifier: MIT
// The fixture of the control and dialog tests: a scripted host whose idle moments run the
// test's next step (so that modal loops can be driven), a logging parent window that records
// what its controls tell it, and pen and key helpers in screen pixels.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ce/windows.h"
#include "host/backend.h"
#include "kernel/device.h"
#include "support/step_backend.h"

namespace controls_test {

// Idle moments run the queued steps one at a time; with none left the run is over: a quit
// ends every loop, so a test that waits for something that never comes fails instead of
// hanging.
class ScriptedBackend : public ce::test::StepBackend {
public:
    ScriptedBackend() : StepBackend(WhenOutOfSteps::Quit) {}
};

// The names of the WM_NOTIFY codes and of the WM_COMMAND codes the controls send.
std::string NotificationName(UINT code);
std::string CommandName(UINT code);

// What the parent window heard, one line per WM_COMMAND or WM_NOTIFY.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A child control of the parent at client (x, y); the parent's client area starts at
    // screen (0, 26).
    HWND CreateControl(LPCWSTR className, LPCWSTR text, DWORD style, int x, int y, int width,
                       int height, int id);
    // Pen and keys, delivered and handled at once (outside modal loops).
    void Tap(int screenX, int screenY);
    void DoubleTap(int screenX, int screenY);
    void TapCentre(HWND window);
    void Key(int virtualKey, bool shift = false);
    void Type(std::u16string_view text);
    void Pump();
    // The composed screen after everything pending was painted.
    std::vector<uint32_t> Screen();

    HWND parent_ = nullptr;
    ScriptedBackend backend_;
    std::vector<std::string> heard_;
    // Lets a test answer a notification (and change the control from inside it); the
    // returned value goes back to the control. Called after the line was recorded.
    std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)> answer_;
    // Extra text for a recorded WM_COMMAND, asked of the control at the time.
    std::function<std::string(HWND control)> describeCommand_;

private:
    static LRESULT CALLBACK ParentProc(HWND, UINT, WPARAM, LPARAM);
    static ControlsTest* current_;
};

// The text of a window as UTF-8 (ASCII in these tests).
std::string Narrow(std::u16string_view text);
std::u16string TextOf(HWND window);
RECT ScreenRectOf(HWND window);

}  // namespace controls_test
