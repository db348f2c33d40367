// SPDX-License-Identifier: MIT
// One instance per device folder. The first process on a device folder holds a lock on it
// for its whole life (a lock that dies with the process) and a local channel (an abstract
// unix socket named after the folder) on which it answers the others' window lookups and
// requests to come to the front, so that FindWindowW sees the top-level windows of every
// process on that device. A later start finds the lock taken and only asks.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "kernel/unique_fd.h"

namespace ce::host {

// How long a later start waits for the first to answer one request, and how long the first
// keeps a connection that has not finished its request: a stopped first, or a client that
// connects and says nothing, costs at most this much.
inline constexpr int kAnswerDeadlineMs = 1000;

// The abstract socket name (without its leading NUL) of a device folder's channel: from the
// user and the folder's identity (device and inode), so that every path to one folder names
// the same channel.
std::string ChannelName(const std::filesystem::path& deviceRoot);

class InstanceChannel {
public:
    // What this process answers when it holds the channel.
    struct Answers {
        // True when this process has a top-level window of that class (any when nullopt) and
        // title (any when nullopt), both compared without regard to case.
        std::function<bool(std::optional<std::u16string_view> className,
                           std::optional<std::u16string_view> title)>
            hasWindow;
        // Brings this process's window (and the dialog in front of it) to the front.
        std::function<void()> raise;
    };

    // Takes the lock of `deviceRoot` and the channel or, when another process holds either,
    // remembers how to reach that process.
    explicit InstanceChannel(const std::filesystem::path& deviceRoot);
    ~InstanceChannel();
    InstanceChannel(const InstanceChannel&) = delete;
    InstanceChannel& operator=(const InstanceChannel&) = delete;

    // True when this process holds the device folder (it is the first on it).
    bool IsFirst() const { return first_; }
    // The process that holds the device folder, when this one is not the first and the
    // holder wrote its id.
    std::optional<pid_t> HolderProcess() const;

    // Answers every request that is complete, without waiting for any: a request still
    // arriving is kept for a later call, and dropped once it is older than the deadline.
    void ServePending(const Answers& answers);

    // Calls `wake` from a background thread whenever a request may be served (one arrives,
    // more of one arrives, or one passes its deadline), once until the next ServePending; for
    // a host that sleeps in a wait it cannot add a descriptor to.
    void WatchInBackground(std::function<void()> wake);

    // Requests to the process that holds the device folder; false when this process holds
    // it, when nobody does, or when the holder does not answer within kAnswerDeadlineMs.
    bool AskHasWindow(std::optional<std::u16string_view> className,
                      std::optional<std::u16string_view> title) const;
    bool AskRaise() const;

    // The answers of this process's own window manager and backend.
    static Answers LocalAnswers();

private:
    // A connection whose request has not fully arrived.
    struct Pending {
        kernel::UniqueFd connection;
        std::string received;
        uint64_t deadlineMs = 0;  // on the monotonic clock
    };

    // True when the lock file was taken.
    bool TakeLock(const std::filesystem::path& lockFile);
    // Opens the channel; decides which process is first when the lock cannot.
    void OpenChannel();
    void AcceptWaiting();
    // False when the connection is done with (answered, broken or too old).
    bool Advance(Pending& pending, const Answers& answers, uint64_t nowMs) const;
    std::optional<char> Ask(const std::string& request) const;
    bool HolderIsGone() const;
    void Watch(std::function<void()> wake);

    std::string address_;
    std::filesystem::path lockFile_;
    kernel::UniqueFd lock_;
    bool first_ = false;
    kernel::UniqueFd listener_;
    std::vector<Pending> pending_;
    kernel::UniqueFd stopSignal_;  // eventfd that ends the watcher thread
    std::mutex mutex_;
    std::condition_variable rearmed_;
    std::vector<int> watchedConnections_;  // pending_'s descriptors, for the watcher
    std::optional<uint64_t> nextDeadlineMs_;
    bool waitingForServe_ = false;
    bool stopping_ = false;
    std::thread watcher_;
};

}  // namespace ce::host
