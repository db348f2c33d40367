// SPDX-License-Identifier: MIT
// scripts/check-layers.sh on small trees of its own: a tree that keeps to the layers passes, and
// one include planted against them is reported with its file and line and fails the check.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int exitCode = -1;
    std::string output;  // standard output and standard error
};

// A source tree in a temporary folder with a file in every layer, each including what its
// layer may: the API, its own folder, the folders below, a header beside it.
class CheckLayersTest : public ::testing::Test {
protected:
    CheckLayersTest() {
        std::string pattern = (fs::temp_directory_path() / "check-layers-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
        Write("platform/include/ce/types.h", "#pragma once\n");
        Write("platform/include/ce/user.h", "#include \"ce/types.h\"\n");
        Write("platform/kernel/random.cpp",
              "#include \"ce/kernel.h\"\n#include \"kernel/device.h\"\n");
        Write("platform/gdi/dc.cpp", "#include \"kernel/device.h\"\n#include \"gdi/dc.h\"\n");
        Write("platform/user/input.cpp",
              "#include <deque>\n#include \"gdi/surface.h\"\n#include \"user/internal.h\"\n");
        Write("platform/controls/button.cpp", "#include \"user/describe.h\"\n");
        Write("platform/shell/menubar.cpp", "#include \"controls/commandbar.h\"\n");
        Write("platform/sound/play_sound.cpp", "#include \"kernel/device.h\"\n");
        Write("platform/host/sdl/sdl_backend.cpp",
              "#include \"shell/navbar.h\"\n#include \"sound/sound_output.h\"\n");
        Write("platform/startup/main.cpp", "#include \"host/backend.h\"\n");
        Write("game/board.cpp", "#include \"game/board.h\"\n#include \"ce/types.h\"\n");
        Write("app/main.cpp",
              "#include \"ce/windows.h\"\n#include \"game/board.h\"\n#include \"view.h\"\n");
    }
    ~CheckLayersTest() override { fs::remove_all(root_); }

    void Write(const std::string& relativePath, const std::string& text) const {
        fs::path path = root_ / relativePath;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    Outcome Check() const {
        std::string command = std::string("'") + CE_SOURCE_DIR + "/scripts/check-layers.sh' '" +
                              root_.string() + "' 2>&1";
        Outcome outcome;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr) {
            return outcome;
        }
        std::array<char, 256> buffer;
        while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
            outcome.output += buffer.data();
        }
        int status = ::pclose(pipe);
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return outcome;
    }

    fs::path root_;
};

TEST_F(CheckLayersTest, ATreeThatKeepsToTheLayersPasses) {
    Outcome outcome = Check();
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_EQ(outcome.output, "");
}

TEST_F(CheckLayersTest, AnIncludeAgainstTheLayersIsReportedWithItsFileAndLine) {
    struct Case {
        const char* file;
        const char* include;
    };
    const Case cases[] = {
        {"platform/kernel/trace.cpp", "host/recorder.h"},      // kernel up to the host
        {"platform/user/queue.cpp", "shell/navbar.h"},         // window manager up to the shell
        {"platform/user/dialog.cpp", "controls/look.h"},       // window manager up to controls
        {"platform/sound/play_sound.cpp", "gdi/dc.h"},         // sound sits on the kernel alone
        {"platform/gdi/text.cpp", "user/window.h"},            // gdi up to the window manager
        {"platform/include/ce/user.h", "kernel/device.h"},     // the API into the device
        {"platform/controls/edit.cpp", "startup/main.h"},      // anything up to the start-up
        {"platform/newlayer/thing.cpp", "kernel/device.h"},    // a folder the table lacks
        {"game/rules.cpp", "app/view.h"},                      // the rules into the program
        {"game/deal.cpp", "kernel/device.h"},                  // the rules into the device
        {"app/main_window.cpp", "user/window.h"},              // the program into the device
        {"records/settings.cpp", "platform/kernel/device.h"},  // ... by its full path
        {"pellisan/main.cpp", "host/options.h"},               // ... from its main()
    };
    for (const Case& planted : cases) {
        SCOPED_TRACE(std::string(planted.file) + " includes " + planted.include);
        Write(planted.file, std::string("// SPDX-License-Identifier: MIT\n#  include \"") +
                                planted.include + "\"  // planted\n");
        Outcome outcome = Check();
        fs::remove(root_ / planted.file);
        EXPECT_EQ(outcome.exitCode, 1);
        const std::string reported =
            std::string(planted.file) + ":2: #include \"" + planted.include + "\" (";
        EXPECT_EQ(outcome.output.rfind(reported, 0), 0u) << outcome.output;
        EXPECT_NE(outcome.output.find("1 include(s) against the layers"), std::string::npos)
            << outcome.output;
    }
}

TEST_F(CheckLayersTest, ARootWithoutThePlatformIsRefused) {
    fs::remove_all(root_ / "platform");
    Outcome outcome = Check();
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_NE(outcome.output.find("has no platform/ folder"), std::string::npos) << outcome.output;
}

}  // namespace
