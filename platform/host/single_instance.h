// One device, one window system: the first process on a device root holds a local channel
// (an abstract unix socket named after the root) and answers the others' window lookups and
// requests to come to the front, so that FindWindowW sees the top-level windows of every
// process on that device.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace ce::host {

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

    // Claims the channel of `deviceRoot` (a canonical path) or, when another process holds
    // it, remembers how to reach that process.
    explicit InstanceChannel(const std::filesystem::path& deviceRoot);
    ~InstanceChannel();
    InstanceChannel(const InstanceChannel&) = delete;
    InstanceChannel& operator=(const InstanceChannel&) = delete;

    // True when this process holds the channel (it is the first on the device).
    bool IsFirst() const { return listener_ >= 0; }

    // Answers every request already waiting, without waiting for new ones.
    void ServePending(const Answers& answers);

    // Calls `wake` from a background thread whenever a request is waiting, once until the
    // next ServePending; for a host that sleeps in a wait it cannot add a descriptor to.
    void WatchInBackground(std::function<void()> wake);

    // Requests to the process that holds the channel; false when this process holds it, when
    // nobody does, or when the holder does not answer in time.
    bool AskHasWindow(std::optional<std::u16string_view> className,
                      std::optional<std::u16string_view> title) const;
    bool AskRaise() const;

    // The answers of this process's own window manager and backend.
    static Answers LocalAnswers();

private:
    void ServeOne(int connection, const Answers& answers) const;
    std::optional<char> Ask(const std::string& request) const;
    void Watch(std::function<void()> wake);

    std::string address_;  // abstract socket name, without the leading NUL
    int listener_ = -1;
    int stopSignal_ = -1;  // eventfd that ends the watcher thread
    std::mutex mutex_;
    std::condition_variable rearmed_;
    bool waitingForServe_ = false;
    bool stopping_ = false;
    std::thread watcher_;
};

}  // namespace ce::host
