// SPDX-License-Identifier: MIT
// The message queue: posted messages, the quit flag, input, paint and timers in the platform's
// order of retrieval; sending and dispatching; and the idle rule of GetMessageW.
#include <chrono>
#include <deque>
#include <thread>

#include "ce/kernel.h"
#include "kernel/device.h"
#include "user/host_services.h"
#include "user/internal.h"

namespace ce::user {
namespace {

struct QueueState {
    std::deque<MSG> posted;
    std::deque<MSG> input;  // input events already turned into messages, not yet taken
    bool quitPosted = false;
    int quitCode = 0;
    POINT lastMessagePosition{};
};

QueueState& Queue() {
    static QueueState state;
    return state;
}

bool InRange(UINT message, UINT filterMin, UINT filterMax) {
    return (filterMin == 0 && filterMax == 0) || (message >= filterMin && message <= filterMax);
}

bool Matches(const MSG& message, HWND filter, UINT filterMin, UINT filterMax) {
    if (filter != nullptr && !IsSelfOrAncestor(filter, message.hwnd)) {
        return false;
    }
    return InRange(message.message, filterMin, filterMax);
}

std::optional<MSG> TakeFrom(std::deque<MSG>& queue, HWND filter, UINT filterMin, UINT filterMax,
                            bool remove) {
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (Matches(*it, filter, filterMin, filterMax)) {
            MSG message = *it;
            if (remove) {
                queue.erase(it);
            }
            return message;
        }
    }
    return std::nullopt;
}

// Input becomes messages one event at a time, when the queue gets to it, so that activation
// by a tap happens in order with everything posted before it. Returns false when there was no
// event left.
bool ConvertOneInputEvent() {
    std::optional<MSG> converted = TakeInput();
    if (!converted) {
        return false;
    }
    if (converted->message != WM_NULL) {
        Queue().input.push_back(*converted);
    }
    return true;
}

std::optional<MSG> FindMessage(HWND filter, UINT filterMin, UINT filterMax, bool remove) {
    QueueState& queue = Queue();
    // Turning input into a message may post messages (the navigation bar's ok does); they
    // come before the next input.
    do {
        if (auto message = TakeFrom(queue.posted, filter, filterMin, filterMax, remove)) {
            return message;
        }
        if (queue.quitPosted) {
            MSG quit{};
            quit.message = WM_QUIT;
            quit.wParam = static_cast<WPARAM>(queue.quitCode);
            if (remove) {
                queue.quitPosted = false;
            }
            return quit;
        }
        if (auto message = TakeFrom(queue.input, filter, filterMin, filterMax, remove)) {
            return message;
        }
    } while (ConvertOneInputEvent());
    if (InRange(WM_PAINT, filterMin, filterMax)) {
        if (HWND window = NextWindowToPaint(filter)) {
            MSG paint{};
            paint.hwnd = window;
            paint.message = WM_PAINT;
            return paint;
        }
    }
    if (InRange(WM_TIMER, filterMin, filterMax)) {
        return TakeDueTimer(filter, remove);
    }
    return std::nullopt;
}

std::optional<MSG> NextMessage(HWND filter, UINT filterMin, UINT filterMax, bool remove) {
    std::optional<MSG> message = FindMessage(filter, filterMin, filterMax, remove);
    if (message) {
        bool pen = message->message >= WM_MOUSEMOVE && message->message <= WM_LBUTTONDBLCLK;
        if (!pen) {
            message->pt = PenPosition();
        }
        message->time = static_cast<DWORD>(ce::device::NowMs());
        if (remove) {
            Queue().lastMessagePosition = message->pt;
        }
    }
    return message;
}

// Nothing to take: the host shows the screen and delivers input or lets time pass. Returns
// false when nothing can ever arrive (no host and no timer).
bool WaitWhileIdle() {
    std::optional<uint64_t> due = NextTimerDue();
    if (HostServices* host = CurrentHostServices()) {
        host->WaitWhileIdle(due);
        return true;
    }
    if (!due) {
        return false;
    }
    uint64_t now = ce::device::NowMs();
    if (*due > now) {
        // Virtual time jumps to the timer; real time is waited for.
        ce::device::AdvanceTime(*due - now);
        now = ce::device::NowMs();
        if (*due > now) {
            std::this_thread::sleep_for(std::chrono::milliseconds(*due - now));
        }
    }
    return true;
}

}  // namespace

void DiscardPostedMessagesFor(HWND handle) {
    QueueState& queue = Queue();
    auto belongs = [&](const MSG& message) { return message.hwnd == handle; };
    std::erase_if(queue.posted, belongs);
    std::erase_if(queue.input, belongs);
}

}  // namespace ce::user

using namespace ce::user;

BOOL GetMessageW(LPMSG message, HWND window, UINT filterMin, UINT filterMax) {
    if (message == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    if (window != nullptr && LookUpOrFail(window) == nullptr) {
        return -1;
    }
    while (true) {
        if (std::optional<MSG> next = NextMessage(window, filterMin, filterMax, true)) {
            *message = *next;
            return next->message == WM_QUIT ? FALSE : TRUE;
        }
        if (!WaitWhileIdle()) {
            // No host and nothing pending: the session is over, as if the program quit.
            *message = MSG{};
            message->message = WM_QUIT;
            return FALSE;
        }
    }
}

BOOL PeekMessageW(LPMSG message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (message == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::optional<MSG> next =
        NextMessage(window, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0);
    if (!next) {
        return FALSE;
    }
    *message = *next;
    return TRUE;
}

LRESULT DispatchMessageW(const MSG* message) {
    if (message == nullptr) {
        return 0;
    }
    if (message->message == WM_TIMER && message->lParam != 0) {
        // Only a callback that a live timer names is called: a posted WM_TIMER with some other
        // lParam calls nothing.
        auto callback = reinterpret_cast<TIMERPROC>(message->lParam);
        if (IsTimerCallback(message->hwnd, message->wParam, callback)) {
            callback(message->hwnd, WM_TIMER, message->wParam, GetTickCount());
        }
        return 0;
    }
    Window* window = LookUp(message->hwnd);
    if (window == nullptr) {
        return 0;
    }
    if (message->message == WM_PAINT) {
        uint64_t before = window->invalidations;
        LRESULT result = CallProcedure(message->hwnd, WM_PAINT, message->wParam, message->lParam,
                                       Delivery::kPosted);
        FinishPaintDispatch(message->hwnd, before);
        return result;
    }
    return CallProcedure(message->hwnd, message->message, message->wParam, message->lParam,
                         Delivery::kPosted);
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window != nullptr && LookUpOrFail(window) == nullptr) {
        return FALSE;
    }
    MSG posted{};
    posted.hwnd = window;
    posted.message = message;
    posted.wParam = wParam;
    posted.lParam = lParam;
    Queue().posted.push_back(posted);
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    Queue().quitPosted = true;
    Queue().quitCode = exitCode;
}

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (LookUpOrFail(window) == nullptr) {
        return 0;
    }
    return CallProcedure(window, message, wParam, lParam);
}

DWORD GetMessagePos(void) {
    POINT point = Queue().lastMessagePosition;
    return static_cast<DWORD>(MAKELONG(point.x, point.y));
}
