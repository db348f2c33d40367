// SPDX-License-Identifier: MIT
// What the window manager tells an observer of its input (the host's recording of a run): the
// pen, keys and typed characters as they are delivered, at device time `nowMs`. The host
// installs the observer before the program starts.
#pragma once

#include <cstdint>
#include <optional>

namespace ce::user {

class InputObserver {
public:
    virtual ~InputObserver() = default;
    // The pen went down or up (moves are not told).
    virtual void Pen(bool down, int x, int y, uint64_t nowMs) = 0;
    // `hostCharacter`: the printable character the key types on the device keyboard when the
    // host's text input brings the typed text as well (told next through Character).
    virtual void Key(int virtualKey, bool down, bool shift, bool control, bool alt, uint64_t nowMs,
                     std::optional<char16_t> hostCharacter) = 0;
    // A character the host typed itself.
    virtual void Character(char16_t character, uint64_t nowMs) = 0;
};

// The observer of the input; nullptr (the default) when nobody observes it.
void SetInputObserver(InputObserver* observer);
InputObserver* CurrentInputObserver();

}  // namespace ce::user
