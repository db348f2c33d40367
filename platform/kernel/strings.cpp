// SPDX-License-Identifier: MIT
// The UTF-16 string helpers of the device API. A null pointer reads as the empty string.
#include <string_view>

#include "ce/kernel.h"
#include "kernel/text.h"

namespace {

// Measures, copies, joins, compares and lowers terminated UTF-16 strings. Source and comparison
// arguments pass through one view that turns null into an empty string, while a null destination
// is left alone. Comparison without case relies on the folding in ce::text.
std::u16string_view View(LPCWSTR text) {
    return text ? std::u16string_view(text) : u"";
}

}  // namespace

CE_API int lstrlenW(LPCWSTR text) {
    return static_cast<int>(View(text).size());
}

CE_API LPWSTR lstrcpyW(LPWSTR to, LPCWSTR from) {
    if (!to) {
        return nullptr;
    }
    const std::u16string_view source = View(from);
    source.copy(to, source.size());
    to[source.size()] = u'\0';
    return to;
}

CE_API LPWSTR lstrcpynW(LPWSTR to, LPCWSTR from, int max) {
    if (!to || max <= 0) {
        return to;
    }
    // The limit includes the terminator, so a max of 4 copies at most 3 units; max is at least 1
    // here, so the subtraction cannot wrap.
    const std::u16string_view source = View(from).substr(0, static_cast<size_t>(max) - 1);
    source.copy(to, source.size());
    to[source.size()] = u'\0';
    return to;
}

CE_API LPWSTR lstrcatW(LPWSTR to, LPCWSTR from) {
    if (!to) {
        return nullptr;
    }
    lstrcpyW(to + lstrlenW(to), from);
    return to;
}

CE_API int lstrcmpW(LPCWSTR a, LPCWSTR b) {
    // Orders by code unit value, with case counting; the result of compare may be any number, so
    // it is reduced to its sign.
    const int order = View(a).compare(View(b));
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

CE_API int lstrcmpiW(LPCWSTR a, LPCWSTR b) {
    return ce::text::CompareNoCase(View(a), View(b));
}

CE_API LPWSTR CharLowerW(LPWSTR text) {
    if (text) {
        for (LPWSTR unit = text; *unit; ++unit) {
            *unit = ce::text::ToLower(*unit);
        }
    }
    return text;
}

CE_API void WidenText(LPWSTR to, LPCSTR from, int max) {
    if (!to || max <= 0) {
        return;
    }
    int count = 0;
    if (from) {
        for (; count < max - 1 && from[count]; ++count) {
            // Going through unsigned char keeps byte 0xE9 as U+00E9; a signed char would extend to
            // 0xFFE9.
            to[count] = static_cast<unsigned char>(from[count]);
        }
    }
    to[count] = u'\0';
}
