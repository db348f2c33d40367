// SPDX-License-Identifier: MIT
// The lock and the channel of a device folder. The lock is flock on a file in the user's
// runtime folder, named after the device folder's identity; the kernel lets it go when its
// holder ends, however it ends, and a stopped holder keeps it. The channel is an abstract
// unix socket with the same name, which vanishes with its holder too; a start that finds the
// name taken is not first whatever its lock, so that starts with different runtime folders
// still meet.
//
// The holder reads requests (host/instance_request.h) without ever waiting for one, so that a
// client that says nothing holds up nobody.
#include "host/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "host/instance_request.h"
#include "host/screen_description.h"
#include "user/host_input.h"

namespace ce::host {

namespace {

// Connections served at a time; more are refused at once.
constexpr size_t kMostPending = 16;
constexpr int kRetryMs = 20;

uint64_t MonotonicMs() {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

// FNV-1a: a stable 64-bit digest of a path, for a folder that cannot be looked at.
uint64_t Digest(std::string_view text) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    }
    return hash;
}

std::string Hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(value));
    return text;
}

// What names a device folder: its device and inode, whatever path leads there.
std::string IdentityOf(const std::filesystem::path& deviceRoot) {
    struct stat status {};
    if (::stat(deviceRoot.c_str(), &status) == 0) {
        return "device-" + Hex(status.st_dev) + "-" + Hex(status.st_ino);
    }
    return "path-" + Hex(Digest(std::filesystem::absolute(deviceRoot).lexically_normal().string()));
}

// A folder of this user's alone: $XDG_RUNTIME_DIR/pellisan-zidide, else a folder of its own
// in /tmp. Empty when it cannot be made or is not the user's.
std::filesystem::path RuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::filesystem::path folder =
        runtime && *runtime == '/'
            ? std::filesystem::path(runtime) / "pellisan-zidide"
            : std::filesystem::path("/tmp/pellisan-zidide-" + std::to_string(getuid()));
    ::mkdir(folder.c_str(), 0700);
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != getuid() || (status.st_mode & 077) != 0) {
        return {};
    }
    return folder;
}

// The lock files this process holds. A run usually ends through std::exit (the script's end),
// which destroys no channel but does destroy this, so they go at exit too, while still locked.
struct HeldLockFiles {
    std::set<std::string> files;
    ~HeldLockFiles() {
        for (const std::string& file : files) {
            ::unlink(file.c_str());
        }
    }
};

std::set<std::string>& LockFilesHeld() {
    static HeldLockFiles held;
    return held.files;
}

sockaddr_un AddressOf(const std::string& name, socklen_t& length) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    size_t size = std::min(name.size(), sizeof address.sun_path - 1);
    std::memcpy(address.sun_path + 1, name.data(), size);
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + size);
    return address;
}

bool SameUser(int connection) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == getuid();
}

// Waits until `socket` is ready for `events` or `deadlineMs` passes; false then.
bool WaitFor(int socket, short events, uint64_t deadlineMs) {
    while (true) {
        uint64_t now = MonotonicMs();
        if (now >= deadlineMs) {
            return false;
        }
        pollfd watched{socket, events, 0};
        int ready = poll(&watched, 1, static_cast<int>(deadlineMs - now));
        if (ready > 0) {
            return true;
        }
        if (ready < 0 && errno != EINTR) {
            return false;
        }
    }
}

// Class names and titles compare as FindWindowW compares them: without regard to case.
bool SameText(std::u16string_view a, std::u16string_view b) {
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [&](char16_t x, char16_t y) { return lower(x) == lower(y); });
}

std::u16string Widen(std::string_view ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

}  // namespace

std::string ChannelName(const std::filesystem::path& deviceRoot) {
    return "pellisan-zidide-" + std::to_string(getuid()) + "-" + IdentityOf(deviceRoot);
}

InstanceChannel::InstanceChannel(const std::filesystem::path& deviceRoot)
    : address_(ChannelName(deviceRoot)) {
    if (std::filesystem::path folder = RuntimeFolder(); !folder.empty()) {
        first_ = TakeLock(folder / (IdentityOf(deviceRoot) + ".lock"));
    }
    if (first_ || !lock_.Valid()) {
        OpenChannel();
    }
    if (!first_) {
        return;
    }
    // The holder's id, for the message of a later start that gets no answer.
    LockFilesHeld().insert(lockFile_.string());
    std::string id = std::to_string(getpid()) + "\n";
    if (ftruncate(lock_.Get(), 0) == 0) {
        [[maybe_unused]] ssize_t written = pwrite(lock_.Get(), id.data(), id.size(), 0);
    }
}

bool InstanceChannel::TakeLock(const std::filesystem::path& lockFile) {
    lockFile_ = lockFile;
    // The holder removes the file when it ends; a lock taken on a file removed meanwhile is
    // no lock, so the file locked must still be the one at the path.
    for (int attempt = 0; attempt < 4; ++attempt) {
        lock_ = kernel::UniqueFd(
            ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (!lock_.Valid() || flock(lock_.Get(), LOCK_EX | LOCK_NB) != 0) {
            return false;  // held by the first process on this folder, or no file to lock
        }
        struct stat locked {};
        struct stat named {};
        if (fstat(lock_.Get(), &locked) == 0 && ::stat(lockFile.c_str(), &named) == 0 &&
            locked.st_dev == named.st_dev && locked.st_ino == named.st_ino) {
            return true;
        }
    }
    return false;
}

void InstanceChannel::OpenChannel() {
    kernel::UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    socklen_t length = 0;
    sockaddr_un address = AddressOf(address_, length);
    if (!socket.Valid()) {
        return;
    }
    if (bind(socket.Get(), reinterpret_cast<sockaddr*>(&address), length) != 0) {
        // The name is taken: a process holds the folder whose lock is elsewhere (it started
        // with another runtime folder, or without one). Without a lock file to take, the name
        // alone decides too.
        if (errno == EADDRINUSE || !lock_.Valid()) {
            if (first_) {
                ::unlink(lockFile_.c_str());  // while still locked, as the holder does
            }
            first_ = false;
            lock_ = kernel::UniqueFd();
        }
        return;
    }
    if (listen(socket.Get(), static_cast<int>(kMostPending)) == 0) {
        listener_ = std::move(socket);
        first_ = true;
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
        [[maybe_unused]] ssize_t written = ::write(stopSignal_.Get(), &one, sizeof one);
        watcher_.join();
    }
    // The channel goes before the lock, so that a start that takes the lock finds its name
    // free; the lock file goes while it is still locked.
    pending_.clear();
    listener_ = kernel::UniqueFd();
    if (first_ && lock_.Valid()) {
        ::unlink(lockFile_.c_str());
        LockFilesHeld().erase(lockFile_.string());
    }
}

std::optional<pid_t> InstanceChannel::HolderProcess() const {
    if (first_ || !lock_.Valid()) {
        return std::nullopt;
    }
    char text[32] = {};
    ssize_t count = pread(lock_.Get(), text, sizeof text - 1, 0);
    pid_t id = 0;
    if (count <= 0 || std::from_chars(text, text + count, id).ec != std::errc() || id <= 0) {
        return std::nullopt;
    }
    return id;
}

void InstanceChannel::ServePending(const Answers& answers) {
    if (!listener_.Valid()) {
        return;
    }
    AcceptWaiting();
    uint64_t now = MonotonicMs();
    std::erase_if(pending_, [&](Pending& pending) { return !Advance(pending, answers, now); });
    {
        std::lock_guard lock(mutex_);
        watchedConnections_.clear();
        nextDeadlineMs_.reset();
        for (const Pending& pending : pending_) {
            watchedConnections_.push_back(pending.connection.Get());
            nextDeadlineMs_ =
                std::min(nextDeadlineMs_.value_or(pending.deadlineMs), pending.deadlineMs);
        }
        waitingForServe_ = false;
    }
    rearmed_.notify_all();
}

void InstanceChannel::AcceptWaiting() {
    while (true) {
        kernel::UniqueFd connection(
            accept4(listener_.Get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!connection.Valid()) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        if (pending_.size() < kMostPending && SameUser(connection.Get())) {
            pending_.push_back({std::move(connection), {}, MonotonicMs() + kAnswerDeadlineMs});
        }
    }
}

bool InstanceChannel::Advance(Pending& pending, const Answers& answers, uint64_t nowMs) const {
    char buffer[1024];
    while (pending.received.size() < kLongestRequest) {
        ssize_t count = recv(pending.connection.Get(), buffer,
                             std::min(sizeof buffer, kLongestRequest - pending.received.size()), 0);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count == 0 || (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
            return false;  // the client went away or the connection broke
        }
        if (count < 0) {
            break;
        }
        pending.received.append(buffer, static_cast<size_t>(count));
    }
    Request request = ParseRequest(pending.received);
    if (request.state == Request::State::Incomplete) {
        return nowMs < pending.deadlineMs;
    }
    if (request.state == Request::State::Broken) {
        return false;
    }
    bool yes = true;
    if (request.kind == 'F') {
        yes = answers.hasWindow(request.className, request.title);
    } else {
        answers.raise();
    }
    // One byte into an empty socket buffer: it goes at once or the client is gone.
    send(pending.connection.Get(), yes ? "Y" : "N", 1, MSG_NOSIGNAL);
    return false;
}

void InstanceChannel::WatchInBackground(std::function<void()> wake) {
    if (!listener_.Valid() || watcher_.joinable()) {
        return;
    }
    stopSignal_ = kernel::UniqueFd(eventfd(0, EFD_CLOEXEC));
    if (!stopSignal_.Valid()) {
        return;
    }
    watcher_ = std::thread([this, wake = std::move(wake)] { Watch(wake); });
}

void InstanceChannel::Watch(std::function<void()> wake) {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        std::vector<pollfd> watched = {{listener_.Get(), POLLIN, 0},
                                       {stopSignal_.Get(), POLLIN, 0}};
        for (int connection : watchedConnections_) {
            watched.push_back({connection, POLLIN, 0});
        }
        int limit = -1;
        if (nextDeadlineMs_) {
            uint64_t now = MonotonicMs();
            limit = *nextDeadlineMs_ <= now ? 0 : static_cast<int>(*nextDeadlineMs_ - now);
        }
        lock.unlock();
        int ready = poll(watched.data(), watched.size(), limit);
        lock.lock();
        if (stopping_ || (watched[1].revents & POLLIN)) {
            return;
        }
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        // Wake the host once (a request arrived, or one's deadline passed), then sleep until
        // it has served; the descriptors to watch may have changed by then.
        waitingForServe_ = true;
        lock.unlock();
        wake();
        lock.lock();
        rearmed_.wait(lock, [this] { return !waitingForServe_ || stopping_; });
    }
}

std::optional<char> InstanceChannel::Ask(const std::string& request) const {
    if (first_) {
        return std::nullopt;
    }
    const uint64_t deadline = MonotonicMs() + kAnswerDeadlineMs;
    socklen_t length = 0;
    sockaddr_un address = AddressOf(address_, length);
    // The holder may be starting still (its lock taken, its channel not yet open): try again
    // until the deadline, unless the holder has ended meanwhile.
    while (true) {
        kernel::UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        if (!socket.Valid()) {
            return std::nullopt;
        }
        if (connect(socket.Get(), reinterpret_cast<sockaddr*>(&address), length) == 0) {
            char reply = 0;
            if (send(socket.Get(), request.data(), request.size(), MSG_NOSIGNAL) ==
                    static_cast<ssize_t>(request.size()) &&
                WaitFor(socket.Get(), POLLIN, deadline) && recv(socket.Get(), &reply, 1, 0) == 1) {
                return reply;
            }
            return std::nullopt;
        }
        if (MonotonicMs() + kRetryMs >= deadline || HolderIsGone()) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kRetryMs));
    }
}

bool InstanceChannel::HolderIsGone() const {
    if (!lock_.Valid()) {
        return true;
    }
    // The holder removed its file, or a second description of it can be locked: either way
    // the holder has let the folder go.
    kernel::UniqueFd probe(::open(lockFile_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!probe.Valid()) {
        return errno == ENOENT;
    }
    return flock(probe.Get(), LOCK_SH | LOCK_NB) == 0;
}

bool InstanceChannel::AskHasWindow(std::optional<std::u16string_view> className,
                                   std::optional<std::u16string_view> title) const {
    return Ask(FindRequest(className, title)) == 'Y';
}

bool InstanceChannel::AskRaise() const {
    return Ask(RaiseRequest()) == 'Y';
}

InstanceChannel::Answers InstanceChannel::LocalAnswers() {
    Answers answers;
    answers.hasWindow = [](std::optional<std::u16string_view> className,
                           std::optional<std::u16string_view> title) {
        for (const user::DumpEntry& entry : DescribeScreen()) {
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
