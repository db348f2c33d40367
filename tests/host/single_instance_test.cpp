// SPDX-License-Identifier: MIT
// The lock and the channel between processes on one device root, exercised inside one
// process: the first channel on a root answers, a second one on the same root asks it.
#include "host/single_instance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <atomic>
#include <cstring>
#include <future>

namespace ce::host {
namespace {

// A unique root per test so that parallel test runs never meet.
std::filesystem::path UniqueRoot(const std::string& name) {
    // The process id keeps parallel runs apart. The random number alone would not, since std::rand
    // without a seed gives the same sequence in each process; it separates roots within one
    // process.
    std::filesystem::path root =
        std::filesystem::path(testing::TempDir()) /
        (name + "-" + std::to_string(getpid()) + "-" + std::to_string(std::rand()));
    std::filesystem::create_directories(root);
    return root;
}

// A raw connection to the channel of `root`, as any client could make it.
kernel::UniqueFd Connect(const std::filesystem::path& root) {
    std::string name = ChannelName(root);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The first byte of sun_path stays zero, which on Linux puts the name in the abstract
    // namespace: it is no file and goes away with its socket.
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    // The length must end at the last byte of the name. Abstract names are not NUL-terminated, so
    // passing the whole structure would make the trailing zeros part of the name and reach a
    // different address.
    auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    kernel::UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    // ASSERT_EQ would not compile here, as it returns without a value.
    EXPECT_EQ(connect(socket.Get(), reinterpret_cast<sockaddr*>(&address), length), 0);
    return socket;
}

// Answers as a process with one top-level window PELLISAN "Pellisan Zidide".
struct FakeProcess {
    // The raise answer captures this object, so it must outlive the Answers made from it.
    std::atomic<int> raised = 0;
    InstanceChannel::Answers Answers() {
        return {.hasWindow =
                    [](std::optional<std::u16string_view> className,
                       std::optional<std::u16string_view> title) {
                        // A class or title that is not given matches any window; one that is given
                        // must be equal. An empty string counts as given, so asking for class u""
                        // finds nothing.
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
    // The launch policy matters: a deferred task would never become ready in the loop below, which
    // would then run for ever.
    std::future<Result> answer = std::async(std::launch::async, ask);
    // The 1 ms wait is also the pause between two rounds of serving.
    while (answer.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
        first.ServePending(answers);
    }
    return answer.get();
}

TEST(InstanceChannel, TheFirstOnARootHoldsItAndASecondOneAsks) {
    std::filesystem::path root = UniqueRoot("channel");
    // The order of construction decides the roles: the channel made first on a root holds it.
    InstanceChannel first(root);
    InstanceChannel second(root);
    EXPECT_TRUE(first.IsFirst());
    EXPECT_FALSE(second.IsFirst());

    FakeProcess process;
    auto ask = [&](std::optional<std::u16string_view> className,
                   std::optional<std::u16string_view> title) {
        // Result is named explicitly because it cannot be deduced from a lambda passed as a
        // std::function.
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

// Nobody serves in this test, so both questions must come back false by themselves instead of
// waiting for an answer.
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

// The root is identified by the folder it leads to and not by the text of its path, so a symbolic
// link meets the same holder.
TEST(InstanceChannel, EveryPathToAFolderIsOneDevice) {
    std::filesystem::path root = UniqueRoot("linked");
    std::filesystem::path link = root.string() + "-link";
    std::filesystem::create_directory_symlink(root, link);
    InstanceChannel first(root);
    InstanceChannel second(link);
    EXPECT_TRUE(first.IsFirst());
    EXPECT_FALSE(second.IsFirst());
    // Both channels live in this process, so the holder's id is our own.
    EXPECT_EQ(second.HolderProcess(), getpid());
    std::filesystem::remove(link);
}

// Raw requests, each sent in pieces with the first serving in between, and the one byte it
// answers (none when it drops the connection).
TEST(InstanceChannel, RequestsInPiecesAreAnsweredAndBrokenOnesDropped) {
    // Builds a field that is present: the character 1, the size in bytes as four bytes in the
    // machine's order, then the UTF-16 text. PELLISAN has 8 characters, so its size is 16 and the
    // whole field 21 bytes. An absent field is the single character 0.
    auto field = [](std::u16string_view text) {
        auto size = static_cast<uint32_t>(text.size() * 2);
        return "1" + std::string(reinterpret_cast<const char*>(&size), 4) +
               std::string(reinterpret_cast<const char*>(text.data()), size);
    };
    // Sent without any text after it, so the request has to be dropped on the announced size
    // alone.
    uint32_t tooLong = 4098;
    // Cutting the field after 3 bytes splits it inside its size, so the channel has to keep an
    // unfinished request from one ServePending to the next. In an F request the class comes before
    // the title.
    const struct {
        std::vector<std::string> pieces;
        std::string answer;
    } kCases[] = {
        {{"R"}, "Y"},
        {{"F", "0", "0"}, "Y"},
        {{"F", field(u"PELLISAN").substr(0, 3), field(u"PELLISAN").substr(3), "0"}, "Y"},
        {{"F0", field(u"Other Title")}, "N"},
        {{"X"}, ""},
        {{"F2"}, ""},
        {{"F1", std::string(reinterpret_cast<const char*>(&tooLong), 4)}, ""},
    };
    std::filesystem::path root = UniqueRoot("pieces");
    InstanceChannel first(root);
    FakeProcess process;
    for (const auto& test : kCases) {
        kernel::UniqueFd client = Connect(root);
        for (const std::string& piece : test.pieces) {
            // If the channel has already closed the connection, MSG_NOSIGNAL makes send fail with
            // an error, where SIGPIPE would end the whole test program.
            ASSERT_EQ(send(client.Get(), piece.data(), piece.size(), MSG_NOSIGNAL),
                      static_cast<ssize_t>(piece.size()));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            first.ServePending(process.Answers());
        }
        // Room for two bytes, so that an answer longer than the one expected byte shows up as a
        // mismatch.
        char reply[2] = {};
        // The last round of serving is over, so any answer is already there and waiting is
        // pointless. A closed connection gives 0 and an empty one -1; both become an empty string
        // below.
        ssize_t count = recv(client.Get(), reply, sizeof reply, MSG_DONTWAIT);
        EXPECT_EQ(std::string(reply, std::max<ssize_t>(count, 0)), test.answer)
            << testing::PrintToString(test.pieces);
    }
}

TEST(InstanceChannel, TheNameIsFreeAgainWhenItsHolderEnds) {
    std::filesystem::path root = UniqueRoot("again");
    auto first = std::make_unique<InstanceChannel>(root);
    InstanceChannel waiting(root);
    EXPECT_FALSE(waiting.IsFirst());
    first.reset();
    // With its holder gone the question is answered with false. The waiting channel does not take
    // over the name, which is why the new one on the next line can be first.
    EXPECT_FALSE(waiting.AskHasWindow(std::nullopt, std::nullopt));
    EXPECT_TRUE(InstanceChannel(root).IsFirst());
}

TEST(InstanceChannel, TheBackgroundWatcherWakesOncePerServe) {
    std::filesystem::path root = UniqueRoot("watch");
    InstanceChannel first(root);
    InstanceChannel second(root);
    // Atomic because the callback runs on the watcher's thread while this one reads the count.
    std::atomic<int> wakes = 0;
    first.WatchInBackground([&] { ++wakes; });

    FakeProcess process;
    // The question stays open until ServePending below, so a request is pending all the while the
    // wakes are counted.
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
