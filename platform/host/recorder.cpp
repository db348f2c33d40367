// SPDX-License-Identifier: MIT
// The recorder of --record: turns pen, key and character input and the random values drawn
// into script lines (down, up, key, type, wait, random), each written whole with one write.
#include "host/recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "ce/user.h"
#include "host/headless/script.h"
#include "kernel/device.h"
#include "kernel/text.h"
#include "kernel/unique_fd.h"
#include "user/screen_layout.h"

namespace ce::host {

namespace {

std::atomic<Recorder*> theRecorder{nullptr};

// A lost line cannot be told to anyone mid-run without disturbing it; the recording then ends
// short, as it would if the program were killed.
void WriteWhole(int descriptor, const std::string& line) {
    size_t written = 0;
    while (written < line.size()) {
        ssize_t count = ::write(descriptor, line.data() + written, line.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return;
        }
        written += static_cast<size_t>(count);
    }
}

// The script's pen commands take screen pixels; a pen dragged off the screen is kept at its edge.
std::string Point(int x, int y) {
    return std::to_string(std::clamp(x, 0, kScreenWidth - 1)) + " " +
           std::to_string(std::clamp(y, 0, kScreenHeight - 1));
}

bool IsSurrogate(char16_t unit, char16_t first) {
    return unit >= first && unit < first + 0x400;
}

}  // namespace

std::unique_ptr<Recorder> Recorder::ToFile(const std::filesystem::path& path, std::string& error) {
    auto descriptor = std::make_shared<kernel::UniqueFd>(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644));
    if (!descriptor->Valid()) {
        error = "cannot write the record file " + device::TraceQuote(path.string()) + ": " +
                std::strerror(errno);
        return nullptr;
    }
    return std::make_unique<Recorder>(
        [descriptor](const std::string& line) { WriteWhole(descriptor->Get(), line); });
}

void Recorder::Pen(bool down, int x, int y, uint64_t nowMs) {
    WriteInput((down ? "down " : "up ") + Point(x, y), nowMs);
}

// A script's key is pressed and released at once with its modifiers held, so a key is written
// when it goes down, with the modifiers as flags; Shift and Control alone do nothing of their
// own, and Alt is written only when it is released with no other key pressed meanwhile.
void Recorder::Key(int virtualKey, bool down, bool shift, bool control, bool alt, uint64_t nowMs,
                   std::optional<char16_t> hostCharacter) {
    if (virtualKey == VK_SHIFT || virtualKey == VK_CONTROL) {
        return;
    }
    bool altAlone = false;
    {
        std::lock_guard lock(mutex_);
        if (virtualKey == VK_MENU) {
            altAlone = !down && altAlone_;
            altAlone_ = down;
        } else if (down) {
            altAlone_ = false;
        }
    }
    if (virtualKey == VK_MENU) {
        if (altAlone) {
            WriteInput("key alt", nowMs);
        }
        return;
    }
    if (!down) {
        return;
    }
    std::optional<std::string> name =
        script::KeyNameOf(script::KeyStroke{virtualKey, shift, control, alt});
    if (!name) {
        return;
    }
    std::lock_guard lock(mutex_);
    WriteHeldKeyLocked();
    if (hostCharacter && *hostCharacter >= 0x20 && *hostCharacter != 0x7F) {
        heldKey_ = HeldKey{"key " + *name, nowMs, *hostCharacter};
        return;
    }
    WriteInputLocked("key " + *name, nowMs);
}

// One `type` line a character, so that each keeps its own time; control characters cannot be
// written on a line and come with their keys anyway.
void Recorder::Character(char16_t character, uint64_t nowMs) {
    std::u16string text;
    {
        std::lock_guard lock(mutex_);
        if (heldKey_ && heldKey_->character == character) {
            WriteHeldKeyLocked();
            return;
        }
        heldKey_.reset();
        if (IsSurrogate(character, 0xD800)) {
            highSurrogate_ = character;
            return;
        }
        if (IsSurrogate(character, 0xDC00)) {
            if (highSurrogate_ == 0) {
                return;
            }
            text.push_back(highSurrogate_);
        }
        highSurrogate_ = 0;
    }
    if (character < 0x20 || character == 0x7F) {
        return;
    }
    text.push_back(character);
    WriteInput("type " + ce::text::ToUtf8(text), nowMs);
}

void Recorder::RandomDrawn(uint32_t value) {
    std::lock_guard lock(mutex_);
    pendingRandom_.push_back(value);
}

void Recorder::Settle() {
    std::lock_guard lock(mutex_);
    WriteRandomLocked();
}

void Recorder::Finish(uint64_t nowMs) {
    std::lock_guard lock(mutex_);
    WriteHeldKeyLocked();
    WriteRandomLocked();
    WriteWaitLocked(nowMs);
}

void Recorder::WriteWaitLocked(uint64_t nowMs) {
    if (nowMs > lastInputMs_) {
        sink_("wait " + std::to_string(nowMs - lastInputMs_) + "\n");
        lastInputMs_ = nowMs;
    }
}

void Recorder::WriteInput(const std::string& command, uint64_t nowMs) {
    std::lock_guard lock(mutex_);
    WriteHeldKeyLocked();
    WriteInputLocked(command, nowMs);
}

void Recorder::WriteInputLocked(const std::string& command, uint64_t nowMs) {
    WriteRandomLocked();
    WriteWaitLocked(nowMs);
    sink_(command + "\n");
}

void Recorder::WriteHeldKeyLocked() {
    if (heldKey_) {
        HeldKey key = std::move(*heldKey_);
        heldKey_.reset();
        WriteInputLocked(key.command, key.atMs);
    }
}

void Recorder::WriteRandomLocked() {
    if (pendingRandom_.empty()) {
        return;
    }
    std::string line = "random";
    for (uint32_t value : pendingRandom_) {
        line += " " + std::to_string(value);
    }
    pendingRandom_.clear();
    sink_(line + "\n");
}

void SetRecorder(Recorder* recorder) {
    theRecorder.store(recorder, std::memory_order_release);
    device::SetRunObserver(recorder);
    user::SetInputObserver(recorder);
}

Recorder* CurrentRecorder() {
    return theRecorder.load(std::memory_order_acquire);
}

}  // namespace ce::host
