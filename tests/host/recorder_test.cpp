// SPDX-License-Identifier: MIT
// The recorder of --record: the script lines it writes for each kind of input, the random
// values before the input that follows them, and a file that the script parser reads back.
#include "host/recorder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ce/user.h"
#include "host/headless/script.h"
#include "kernel/device.h"
#include "user/host_input.h"

namespace ce::host {
namespace {

class Recording : public ::testing::Test {
protected:
    Recorder recorder_{[this](const std::string& line) { lines_.push_back(line); }};
    std::vector<std::string> lines_;
};

TEST_F(Recording, WritesInputWithTheTimeSinceThePreviousInputAsAWait) {
    recorder_.Pen(true, 10, 20, 0);
    recorder_.Pen(false, 12, 22, 150);
    recorder_.Key('N', true, false, true, false, 150, std::nullopt);
    recorder_.Key('N', false, false, true, false, 200, std::nullopt);
    recorder_.Character(u'x', 1200);
    recorder_.Character(u' ', 1200);
    recorder_.Finish(4000);
    EXPECT_EQ(lines_,
              (std::vector<std::string>{"down 10 20\n", "wait 150\n", "up 12 22\n", "key ctrl+n\n",
                                        "wait 1050\n", "type x\n", "type  \n", "wait 2800\n"}));
}

TEST_F(Recording, RandomValuesComeBeforeTheNextLineOrAtAnIdlePoint) {
    recorder_.RandomDrawn(7);
    recorder_.RandomDrawn(4294967295u);
    recorder_.Pen(true, 1, 2, 0);
    recorder_.Settle();  // nothing drawn since: no line
    recorder_.RandomDrawn(3);
    recorder_.Settle();
    recorder_.RandomDrawn(5);
    recorder_.Finish(0);
    EXPECT_EQ(lines_, (std::vector<std::string>{"random 7 4294967295\n", "down 1 2\n", "random 3\n",
                                                "random 5\n"}));
}

TEST_F(Recording, KeysAreWrittenAsTheScriptPressesThem) {
    struct KeyEvent {
        int key;
        bool down;
        bool shift, control, alt;
    };
    // Shift held over Tab, Alt over F, Alt alone, a key without a name, F10.
    const KeyEvent events[] = {
        {VK_SHIFT, true, true, false, false}, {VK_TAB, true, true, false, false},
        {VK_TAB, false, true, false, false},  {VK_SHIFT, false, false, false, false},
        {VK_MENU, true, false, false, true},  {'F', true, false, false, true},
        {'F', false, false, false, true},     {VK_MENU, false, false, false, false},
        {VK_MENU, true, false, false, true},  {VK_MENU, false, false, false, false},
        {0xBA, true, false, false, false},    {0xBA, false, false, false, false},
        {VK_F10, true, false, false, false},  {VK_F10, false, false, false, false},
    };
    for (const KeyEvent& event : events) {
        recorder_.Key(event.key, event.down, event.shift, event.control, event.alt, 0,
                      std::nullopt);
    }
    EXPECT_EQ(lines_, (std::vector<std::string>{"key shift+tab\n", "key alt+f\n", "key alt\n",
                                                "key f10\n"}));
}

TEST_F(Recording, CharactersThatALineCannotHoldOrThatComeInHalves) {
    recorder_.Character(u'\r', 0);
    recorder_.Character(u'\t', 0);
    recorder_.Character(0xDFFF, 0);  // a second half alone
    recorder_.Character(0xD83D, 0);
    recorder_.Character(0xDE00, 0);
    recorder_.Character(u'\u00e9', 0);
    EXPECT_EQ(lines_, (std::vector<std::string>{"type \xF0\x9F\x98\x80\n", "type \xC3\xA9\n"}));
}

TEST_F(Recording, APenOffTheScreenIsKeptAtItsEdge) {
    recorder_.Pen(true, -5, 400, 0);
    recorder_.Pen(false, 300, -1, 0);
    EXPECT_EQ(lines_, (std::vector<std::string>{"down 0 319\n", "up 239 0\n"}));
}

// The desktop's text input brings a key's character a second time: a key that types it
// replays it, so only characters that no recorded key types get a line of their own.
TEST_F(Recording, TextThatAKeyTypesIsWrittenOnceAsTheKey) {
    // Device time stands still, and a first input at its current value (which earlier tests in
    // this process may have moved on) makes the lines below carry no waits.
    device::SetTimeMode(device::TimeMode::Virtual);
    recorder_.Character(u'a', device::NowMs());
    lines_.clear();
    SetRecorder(&recorder_);
    user::SetHostTypesText(true);
    user::DeliverKey(VK_SHIFT, true, true, false);
    user::DeliverKey('O', true, true, false);
    user::DeliverChar(u'O');
    user::DeliverKey('O', false, true, false);
    user::DeliverKey(VK_SHIFT, false, false, false);
    user::DeliverChar(u'\u00eb');  // a dead key and its letter: no key of its own
    user::DeliverKey(VK_SPACE, true, false, false);
    user::DeliverChar(u' ');
    user::DeliverChar(u' ');  // a second one the key did not type
    user::SetHostTypesText(false);
    SetRecorder(nullptr);
    device::SetTimeMode(device::TimeMode::Real);
    EXPECT_EQ(lines_, (std::vector<std::string>{"key shift+o\n", "type \xC3\xAB\n", "key space\n",
                                                "type  \n"}));
}

// When the host's text for a key is another character than the device keyboard's (a dead
// key's letter, a sign of another layout), the replay must type that text alone; a key whose
// text never comes is written before the next input, at its own time.
TEST_F(Recording, AKeyWhoseHostTextDiffersIsWrittenAsThatText) {
    recorder_.Key('E', true, false, false, false, 100, u'e');
    recorder_.Character(u'\u00e9', 101);
    recorder_.Key('2', true, true, false, false, 300, u'@');
    recorder_.Character(u'"', 300);
    recorder_.Key('A', true, false, false, false, 500, u'a');
    recorder_.Pen(true, 1, 2, 900);
    recorder_.Key('B', true, false, false, false, 1000, u'b');
    recorder_.Finish(1200);
    EXPECT_EQ(lines_,
              (std::vector<std::string>{"wait 101\n", "type \xC3\xA9\n", "wait 199\n", "type \"\n",
                                        "wait 200\n", "key a\n", "wait 400\n", "down 1 2\n",
                                        "wait 100\n", "key b\n", "wait 200\n"}));
}

TEST(RecordFile, HoldsEachLineAsWrittenAndTheParserReadsItBack) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("recorder_test_" + std::to_string(getpid()));
    std::string error;
    {
        std::unique_ptr<Recorder> recorder = Recorder::ToFile(path, error);
        ASSERT_TRUE(recorder) << error;
        recorder->RandomDrawn(42);
        recorder->Pen(true, 5, 6, 100);
        // Read before the recorder goes: every line is in the file as soon as it is written.
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        std::vector<script::Line> lines = script::Parse(text.str());
        ASSERT_EQ(lines.size(), 3u) << text.str();
        EXPECT_EQ(lines[0].command, (script::Command{script::Random{{42}}}));
        EXPECT_EQ(lines[1].command, script::Command{script::Wait{100}});
        EXPECT_EQ(lines[2].command, (script::Command{script::PenDown{5, 6}}));
    }
    std::filesystem::remove(path);
    EXPECT_FALSE(Recorder::ToFile(path / "no" / "folder", error));
    EXPECT_NE(error.find("cannot write the record file"), std::string::npos) << error;
}

}  // namespace
}  // namespace ce::host
