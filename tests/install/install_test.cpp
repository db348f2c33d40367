// Installs the build into a fresh prefix with `cmake --install` and checks the result: every
// file in its place, and the installed program finding its libraries from there on its own.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

namespace fs = std::filesystem;

namespace {

struct CommandResult {
    int exitCode = -1;
    std::string output;  // standard output and standard error
};

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

CommandResult RunCommand(const std::string& command) {
    CommandResult result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 4096> buffer;
    size_t count = 0;
    while ((count = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.output.append(buffer.data(), count);
    }
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// The cmake that configured this build: the install scripts it wrote are meant for it.
std::string ConfiguringCMake() {
    std::ifstream cache(fs::path(CE_BINARY_DIR) / "CMakeCache.txt");
    const std::string key = "CMAKE_COMMAND:INTERNAL=";
    for (std::string line; std::getline(cache, line);) {
        if (line.starts_with(key)) {
            return line.substr(key.size());
        }
    }
    return "cmake";
}

std::string ReadText(const fs::path& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// Width and height from a PNG's header chunk, or 0 x 0 when the file is no PNG.
std::pair<uint32_t, uint32_t> PngSize(const fs::path& path) {
    std::string bytes = ReadText(path);
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) {
        return {0, 0};
    }
    auto bigEndian = [&](size_t at) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i) {
            value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        }
        return value;
    };
    return {bigEndian(16), bigEndian(20)};
}

// Where the dynamic loader finds `library` in the output of ldd; empty when it is not listed.
fs::path ResolvedLibrary(const std::string& lddOutput, const std::string& library) {
    size_t start = lddOutput.find(library + " => ");
    if (start == std::string::npos) {
        return {};
    }
    start += library.size() + 4;
    return lddOutput.substr(start, lddOutput.find(" (", start) - start);
}

class InstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pellisan-install-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        prefix_ = folder_ / "prefix";
        CommandResult install =
            RunCommand(ShellQuoted(ConfiguringCMake()) + " --install " +
                       ShellQuoted(CE_BINARY_DIR) + " --prefix " + ShellQuoted(prefix_.string()));
        ASSERT_EQ(install.exitCode, 0) << install.output;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    fs::path folder_;
    fs::path prefix_;
};

TEST_F(InstallTest, PutsEveryFileInItsPlace) {
    EXPECT_TRUE(fs::is_regular_file(prefix_ / "bin/pellisan"));
    EXPECT_TRUE(fs::is_regular_file(prefix_ / "lib/pellisan-zidide/libquenzolar.so"));
    EXPECT_TRUE(fs::is_regular_file(prefix_ / "lib/pellisan-zidide/libceplatform.so"));
    EXPECT_TRUE(fs::is_regular_file(prefix_ / "lib/pellisan-zidide/libcedesktop.so"));
    EXPECT_TRUE(fs::is_regular_file(prefix_ / "share/man/man6/pellisan.6.gz"));

    std::string entry = ReadText(prefix_ / "share/applications/pellisan-zidide.desktop");
    EXPECT_NE(entry.find("\nExec=pellisan\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=pellisan-zidide\n"), std::string::npos) << entry;
    for (uint32_t size : {48u, 96u, 192u}) {
        std::string name = std::to_string(size) + "x" + std::to_string(size);
        fs::path icon = prefix_ / "share/icons/hicolor" / name / "apps/pellisan-zidide.png";
        EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << icon;
    }
}

TEST_F(InstallTest, ProgramFindsItsLibrariesInThePrefix) {
    CommandResult ldd = RunCommand("env -u LD_LIBRARY_PATH ldd " +
                                   ShellQuoted((prefix_ / "bin/pellisan").string()));
    ASSERT_EQ(ldd.exitCode, 0) << ldd.output;
    EXPECT_EQ(ldd.output.find("not found"), std::string::npos) << ldd.output;
    for (std::string library : {"libquenzolar.so", "libceplatform.so"}) {
        fs::path resolved = ResolvedLibrary(ldd.output, library);
        std::error_code error;
        EXPECT_TRUE(fs::equivalent(resolved, prefix_ / "lib/pellisan-zidide" / library, error))
            << library << " resolves to " << resolved << " in\n"
            << ldd.output;
    }
}

TEST_F(InstallTest, InstalledProgramOpensItsWindowWithTheDesktopHostOfThePrefix) {
    // On SDL's dummy video driver; SIGTERM closes the window and the program ends with 0.
    CommandResult run = RunCommand(
        "env -u LD_LIBRARY_PATH SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LD_DEBUG=libs "
        "timeout --preserve-status -s TERM 2 " +
        ShellQuoted((prefix_ / "bin/pellisan").string()) + " --device " +
        ShellQuoted((folder_ / "device").string()));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The loader names each library it starts: "calling init: PATH".
    const std::string marker = "calling init: ";
    size_t at = run.output.find(marker);
    while (at != std::string::npos &&
           run.output.substr(at, run.output.find('\n', at) - at).find("libcedesktop.so") ==
               std::string::npos) {
        at = run.output.find(marker, at + 1);
    }
    ASSERT_NE(at, std::string::npos) << "the desktop host was not loaded:\n" << run.output;
    size_t start = at + marker.size();
    fs::path loaded = run.output.substr(start, run.output.find('\n', start) - start);
    std::error_code error;
    EXPECT_TRUE(fs::equivalent(loaded, prefix_ / "lib/pellisan-zidide/libcedesktop.so", error))
        << loaded;
}

TEST_F(InstallTest, InstalledProgramRunsHeadless) {
    fs::path script = folder_ / "script.txt";
    fs::path trace = folder_ / "trace.txt";
    std::ofstream(script) << "dump\n";
    CommandResult run =
        RunCommand("env -u LD_LIBRARY_PATH " + ShellQuoted((prefix_ / "bin/pellisan").string()) +
                   " --device " + ShellQuoted((folder_ / "device").string()) + " --script " +
                   ShellQuoted(script.string()) + " --trace " + ShellQuoted(trace.string()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string events = ReadText(trace);
    EXPECT_NE(events.find("\nPELLISAN id=0 \"Pellisan Zidide\""), std::string::npos) << events;
    EXPECT_TRUE(events.ends_with("\n0 exit 0\n")) << events;
}

}  // namespace
