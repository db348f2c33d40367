// SPDX-License-Identifier: MIT
// Encoding and decoding of the requests between the processes on one device folder.
#include "host/instance_request.h"

#include <cstring>

namespace ce::host {

namespace {

// Builds and reads the byte messages that processes exchange. The builders write a kind byte and,
// for a find request, two optional strings through AppendField; ParseRequest reads them back in
// the same order through ReadField, so the two sides must change together. Parsing starts over
// from the first byte at each call, and a caller can repeat it with a longer buffer while the
// state is Incomplete.
void AppendField(std::string& request, std::optional<std::u16string_view> field) {
    request.push_back(field ? '1' : '0');
    if (!field) {
        return;
    }
    auto size = static_cast<uint32_t>(field->size() * sizeof(char16_t));
    request.append(reinterpret_cast<const char*>(&size), sizeof size);
    request.append(reinterpret_cast<const char*>(field->data()), size);
}

// Reads one optional string at `at`, moving past it; Incomplete when more bytes must come.
Request::State ReadField(std::string_view bytes, size_t& at, std::optional<std::u16string>& field) {
    if (at == bytes.size()) {
        return Request::State::Incomplete;
    }
    char present = bytes[at++];
    if (present == '0') {
        field.reset();
        return Request::State::Complete;
    }
    if (present != '1') {
        return Request::State::Broken;
    }
    uint32_t size = 0;
    if (bytes.size() - at < sizeof size) {
        return Request::State::Incomplete;
    }
    std::memcpy(&size, bytes.data() + at, sizeof size);
    at += sizeof size;
    // Checked before waiting for the text, so an oversized claim is Broken at once instead of
    // Incomplete while its bytes trickle in. An odd size cannot hold whole UTF-16 units.
    if (size > kLongestRequestField || size % sizeof(char16_t) != 0) {
        return Request::State::Broken;
    }
    if (bytes.size() - at < size) {
        return Request::State::Incomplete;
    }
    // Copied through memcpy because the units may start at an odd offset in the bytes.
    std::u16string text(size / sizeof(char16_t), u'\0');
    std::memcpy(text.data(), bytes.data() + at, size);
    at += size;
    field = std::move(text);
    return Request::State::Complete;
}

}  // namespace

std::string FindRequest(std::optional<std::u16string_view> className,
                        std::optional<std::u16string_view> title) {
    std::string request = "F";
    AppendField(request, className);
    AppendField(request, title);
    return request;
}

std::string RaiseRequest() {
    return "R";
}

Request ParseRequest(std::string_view bytes) {
    Request request;
    if (bytes.empty()) {
        return request;
    }
    request.kind = bytes[0];
    if (request.kind == 'R') {
        request.state = Request::State::Complete;
        return request;
    }
    if (request.kind != 'F') {
        request.state = Request::State::Broken;
        return request;
    }
    // The title can only be located once the class name is complete, since its offset depends on
    // that field's length.
    size_t at = 1;
    request.state = ReadField(bytes, at, request.className);
    if (request.state == Request::State::Complete) {
        request.state = ReadField(bytes, at, request.title);
    }
    return request;
}

}  // namespace ce::host
