// SPDX-License-Identifier: MIT
// UTF-16 text inside the device: conversion to and from the host's UTF-8 and the letter-case
// folding that case-insensitive names and string comparisons share.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ce::text {

// UTF-8 of UTF-16 text; an unpaired surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);
// True when the text holds no unpaired surrogate, so that it converts without loss.
bool IsWellFormed(std::u16string_view text);
// UTF-16 of UTF-8 text, or nullopt when the bytes are not well-formed UTF-8.
std::optional<std::u16string> FromUtf8(std::string_view text);

// The small letter of a capital (Latin, Greek and Cyrillic letters); other units unchanged.
char16_t ToLower(char16_t unit);
bool EqualNoCase(std::u16string_view a, std::u16string_view b);
// -1, 0 or 1 comparing unit by unit after lowering both.
int CompareNoCase(std::u16string_view a, std::u16string_view b);
// Matches `name` against `pattern` with "*" (any run) and "?" (one unit), without case.
bool MatchesWildcard(std::u16string_view pattern, std::u16string_view name);

}  // namespace ce::text
