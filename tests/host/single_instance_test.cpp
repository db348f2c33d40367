// The channel between processes on one device root, exercised inside one process: the first
// channel on a root answers, a second one on the same root asks it.
#include "host/single_instance.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace ce::host {
namespace {

// A unique root per test so that parallel test runs never meet.
std::filesystem::path UniqueRoot(const std::string& name) {
    return std::filesystem::path(testing::TempDir()) /
           (name + "-" + std::to_string(getpid()) + "-" + std::to_string(std::rand()));
}

// Answers as a process with one top-level window PELLISAN "Pellisan Zidide".
struct FakeProcess {
    std::atomic<int> raised = 0;
    InstanceChannel::Answers Answers() {
        return {.hasWindow =
                    [](std::optional<std::u16string_view> className,
                       std::optional<std::u16string_view> title) {
                        return (!className || *className == u"PELLISAN") &&
                               (!title || *title == u"Pellisan Zidide");
                    },
                .raise = [this] { ++raised; }};
    }
};

// Runs `ask` on another thread while this one serves `first` until the answer is there.
template <typename Result>
Result AskWhileServing(InstanceChannel& first, const InstanceChannel::Answers& answers,
                       std::function<Result()> ask) {
    std::future<Result> answer = std::async(std::launch::async, ask);
    while (answer.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
        first.ServePending(answers);
    }
    return answer.get();
}

TEST(InstanceChannel, TheFirstOnARootHoldsItAndASecondOneAsks) {
    std::filesystem::path root = UniqueRoot("channel");
    InstanceChannel first(root);
    InstanceChannel second(root);
    EXPECT_TRUE(first.IsFirst());
    EXPECT_FALSE(second.IsFirst());

    FakeProcess process;
    auto ask = [&](std::optional<std::u16string_view> className,
                   std::optional<std::u16string_view> title) {
        return AskWhileServing<bool>(first, process.Answers(),
                                     [&] { return second.AskHasWindow(className, title); });
    };
    EXPECT_TRUE(ask(u"PELLISAN", u"Pellisan Zidide"));
    EXPECT_TRUE(ask(std::nullopt, u"Pellisan Zidide"));
    EXPECT_TRUE(ask(u"PELLISAN", std::nullopt));
    EXPECT_FALSE(ask(u"PELLISAN", u"Another Title"));
    EXPECT_FALSE(ask(u"", std::nullopt));

    EXPECT_TRUE(AskWhileServing<bool>(first, process.Answers(), [&] { return second.AskRaise(); }));
    EXPECT_EQ(process.raised, 1);
}

TEST(InstanceChannel, TheFirstNeverAsksItself) {
    InstanceChannel first(UniqueRoot("alone"));
    ASSERT_TRUE(first.IsFirst());
    EXPECT_FALSE(first.AskHasWindow(std::nullopt, std::nullopt));
    EXPECT_FALSE(first.AskRaise());
}

TEST(InstanceChannel, OtherRootsAreOtherDevices) {
    InstanceChannel one(UniqueRoot("one"));
    InstanceChannel other(UniqueRoot("other"));
    EXPECT_TRUE(one.IsFirst());
    EXPECT_TRUE(other.IsFirst());
}

TEST(InstanceChannel, TheNameIsFreeAgainWhenItsHolderEnds) {
    std::filesystem::path root = UniqueRoot("again");
    auto first = std::make_unique<InstanceChannel>(root);
    InstanceChannel waiting(root);
    EXPECT_FALSE(waiting.IsFirst());
    first.reset();
    EXPECT_FALSE(waiting.AskHasWindow(std::nullopt, std::nullopt));
    EXPECT_TRUE(InstanceChannel(root).IsFirst());
}

TEST(InstanceChannel, TheBackgroundWatcherWakesOncePerServe) {
    std::filesystem::path root = UniqueRoot("watch");
    InstanceChannel first(root);
    InstanceChannel second(root);
    std::atomic<int> wakes = 0;
    first.WatchInBackground([&] { ++wakes; });

    FakeProcess process;
    std::future<bool> answer =
        std::async(std::launch::async, [&] { return second.AskHasWindow(u"PELLISAN", {}); });
    while (wakes == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Until the host serves, the watcher does not wake it again.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(wakes, 1);
    first.ServePending(process.Answers());
    EXPECT_TRUE(answer.get());
}

}  // namespace
}  // namespace ce::host
