// The channel between the processes on one device root: an abstract unix socket whose name
// comes from the root's canonical path and the user, so that it vanishes with its holder.
//
// A request is one byte, 'F' (has a window?) followed by two optional UTF-16 strings (class,
// title), or 'R' (come to the front); the answer is one byte, 'Y' or 'N'.
#include "host/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "user/host_input.h"

namespace ce::host {

namespace {

constexpr int kAnswerTimeoutMs = 5000;
constexpr uint32_t kLongestField = 4096;

// FNV-1a: a stable 64-bit digest of the root's path for the socket name.
uint64_t Digest(std::string_view text) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    }
    return hash;
}

sockaddr_un AddressOf(const std::string& name, socklen_t& length) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return address;
}

void SetTimeouts(int socket) {
    timeval limit{kAnswerTimeoutMs / 1000, 0};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

bool ReceiveExactly(int socket, void* buffer, size_t size) {
    auto* bytes = static_cast<char*>(buffer);
    while (size > 0) {
        ssize_t count = recv(socket, bytes, size, 0);
        if (count <= 0) {
            return false;
        }
        bytes += count;
        size -= static_cast<size_t>(count);
    }
    return true;
}

bool SendAll(int socket, std::string_view data) {
    while (!data.empty()) {
        ssize_t count = send(socket, data.data(), data.size(), MSG_NOSIGNAL);
        if (count <= 0) {
            return false;
        }
        data.remove_prefix(static_cast<size_t>(count));
    }
    return true;
}

void AppendField(std::string& request, std::optional<std::u16string_view> field) {
    request.push_back(field ? '1' : '0');
    if (!field) {
        return;
    }
    auto size = static_cast<uint32_t>(field->size() * sizeof(char16_t));
    request.append(reinterpret_cast<const char*>(&size), sizeof size);
    request.append(reinterpret_cast<const char*>(field->data()), size);
}

// Reads one optional string; false when the request is broken.
bool ReceiveField(int socket, std::optional<std::u16string>& field) {
    char present = 0;
    if (!ReceiveExactly(socket, &present, 1) || (present != '0' && present != '1')) {
        return false;
    }
    if (present == '0') {
        field.reset();
        return true;
    }
    uint32_t size = 0;
    if (!ReceiveExactly(socket, &size, sizeof size) || size > kLongestField ||
        size % sizeof(char16_t) != 0) {
        return false;
    }
    std::u16string text(size / sizeof(char16_t), u'\0');
    if (!ReceiveExactly(socket, text.data(), size)) {
        return false;
    }
    field = std::move(text);
    return true;
}

bool SameUser(int connection) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == getuid();
}

// Class names and titles compare as FindWindowW compares them: without regard to case.
bool SameText(std::u16string_view a, std::u16string_view b) {
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c; };
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

std::u16string Widen(std::string_view ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

}  // namespace

InstanceChannel::InstanceChannel(const std::filesystem::path& deviceRoot) {
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016llx",
                  static_cast<unsigned long long>(Digest(deviceRoot.string())));
    address_ = "pellisan-zidide-" + std::to_string(getuid()) + "-" + digest;

    int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    socklen_t length = 0;
    sockaddr_un address = AddressOf(address_, length);
    if (socket >= 0 && bind(socket, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
        listen(socket, 8) == 0) {
        listener_ = socket;
    } else if (socket >= 0) {
        ::close(socket);
    }
}

InstanceChannel::~InstanceChannel() {
    if (watcher_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        rearmed_.notify_all();
        uint64_t one = 1;
        [[maybe_unused]] ssize_t written = ::write(stopSignal_, &one, sizeof one);
        watcher_.join();
    }
    if (stopSignal_ >= 0) {
        ::close(stopSignal_);
    }
    if (listener_ >= 0) {
        ::close(listener_);
    }
}

void InstanceChannel::ServePending(const Answers& answers) {
    if (listener_ < 0) {
        return;
    }
    while (true) {
        int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            break;
        }
        SetTimeouts(connection);
        ServeOne(connection, answers);
        ::close(connection);
    }
    {
        std::lock_guard lock(mutex_);
        waitingForServe_ = false;
    }
    rearmed_.notify_all();
}

void InstanceChannel::ServeOne(int connection, const Answers& answers) const {
    char kind = 0;
    if (!SameUser(connection) || !ReceiveExactly(connection, &kind, 1)) {
        return;
    }
    bool yes = false;
    if (kind == 'F') {
        std::optional<std::u16string> className;
        std::optional<std::u16string> title;
        if (!ReceiveField(connection, className) || !ReceiveField(connection, title)) {
            return;
        }
        yes = answers.hasWindow(className, title);
    } else if (kind == 'R') {
        answers.raise();
        yes = true;
    } else {
        return;
    }
    SendAll(connection, yes ? "Y" : "N");
}

void InstanceChannel::WatchInBackground(std::function<void()> wake) {
    if (listener_ < 0 || watcher_.joinable()) {
        return;
    }
    stopSignal_ = eventfd(0, EFD_CLOEXEC);
    if (stopSignal_ < 0) {
        return;
    }
    watcher_ = std::thread([this, wake = std::move(wake)] { Watch(wake); });
}

void InstanceChannel::Watch(std::function<void()> wake) {
    while (true) {
        pollfd watched[2] = {{listener_, POLLIN, 0}, {stopSignal_, POLLIN, 0}};
        if (poll(watched, 2, -1) < 0 && errno != EINTR) {
            return;
        }
        std::unique_lock lock(mutex_);
        if (stopping_ || (watched[1].revents & POLLIN)) {
            return;
        }
        if (!(watched[0].revents & POLLIN)) {
            continue;
        }
        // Wake the host once, then sleep until it has taken the waiting requests.
        waitingForServe_ = true;
        lock.unlock();
        wake();
        lock.lock();
        rearmed_.wait(lock, [this] { return !waitingForServe_ || stopping_; });
        if (stopping_) {
            return;
        }
    }
}

std::optional<char> InstanceChannel::Ask(const std::string& request) const {
    if (listener_ >= 0) {
        return std::nullopt;
    }
    int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        return std::nullopt;
    }
    socklen_t length = 0;
    sockaddr_un address = AddressOf(address_, length);
    std::optional<char> answer;
    char reply = 0;
    if (connect(socket, reinterpret_cast<sockaddr*>(&address), length) == 0) {
        SetTimeouts(socket);
        if (SendAll(socket, request) && ReceiveExactly(socket, &reply, 1)) {
            answer = reply;
        }
    }
    ::close(socket);
    return answer;
}

bool InstanceChannel::AskHasWindow(std::optional<std::u16string_view> className,
                                   std::optional<std::u16string_view> title) const {
    std::string request = "F";
    AppendField(request, className);
    AppendField(request, title);
    return Ask(request) == 'Y';
}

bool InstanceChannel::AskRaise() const {
    return Ask("R") == 'Y';
}

InstanceChannel::Answers InstanceChannel::LocalAnswers() {
    Answers answers;
    answers.hasWindow = [](std::optional<std::u16string_view> className,
                           std::optional<std::u16string_view> title) {
        for (const user::DumpEntry& entry : user::DescribeScreen()) {
            if (entry.depth == 0 && (!className || SameText(Widen(entry.className), *className)) &&
                (!title || SameText(entry.text, *title))) {
                return true;
            }
        }
        return false;
    };
    // The window manager brings its main window forward and raises the desktop window.
    answers.raise = [] { user::DeliverRaise(); };
    return answers;
}

}  // namespace ce::host
