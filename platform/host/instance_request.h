// SPDX-License-Identifier: MIT
// The requests between the processes on one device folder, as bytes on their channel. A
// request is one byte, 'F' (has a window?) followed by two optional UTF-16 strings (class,
// title), or 'R' (come to the front); the answer is one byte, 'Y' or 'N'. An optional string
// is '0' (none), or '1', its size in bytes (32 bits, host order) and its UTF-16 units.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ce::host {

inline constexpr uint32_t kLongestRequestField = 4096;  // bytes of one string
// The longest request there is: a kind and two strings at their longest.
inline constexpr size_t kLongestRequest = 1 + 2 * (1 + sizeof(uint32_t) + kLongestRequestField);

std::string FindRequest(std::optional<std::u16string_view> className,
                        std::optional<std::u16string_view> title);
std::string RaiseRequest();

// A request read from the bytes received so far.
struct Request {
    enum class State { Incomplete, Complete, Broken } state = State::Incomplete;
    char kind = 0;  // 'F' or 'R' when complete
    std::optional<std::u16string> className;
    std::optional<std::u16string> title;
};

Request ParseRequest(std::string_view bytes);

}  // namespace ce::host
