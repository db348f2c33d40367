// SPDX-License-Identifier: MIT
// Installs the build into a fresh prefix with `cmake --install` and checks the result: every
// file in its place, named after the application id, the one version in every file that shows
// it, and the installed program finding its libraries from there on its own.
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

#include "host/options.h"
#include "host/version.h"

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
std::string GunzippedText(const fs::path& path) {
    CommandResult result = RunCommand("gzip -dc " + ShellQuoted(path.string()));
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return result.output;
}

// The first line that starts with `key`, without the key; empty when there is none.
std::string ValueAfter(const std::string& text, const std::string& key) {
    size_t start = text.starts_with(key) ? 0 : text.find("\n" + key);
    if (start == std::string::npos) {
        return {};
    }
    start += (start == 0 ? 0 : 1) + key.size();
    return text.substr(start, text.find('\n', start) - start);
}

// The version and the ISO date of the newest entry of a Debian changelog.
std::pair<std::string, std::string> NewestChangelogEntry(const std::string& changelog) {
    size_t open = changelog.find('(');
    std::string version = changelog.substr(open + 1, changelog.find(')') - open - 1);
    // The trailer line ends with an RFC 5322 date: "Day, DD Mon YYYY HH:MM:SS +ZZZZ".
    std::string trailer = ValueAfter(changelog, " -- ");
    std::istringstream date(trailer.substr(trailer.find(", ") + 2));
    std::string day, month, year;
    date >> day >> month >> year;
    constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    int number = 1;
    while (number <= 12 && month != kMonths[number - 1]) {
        ++number;
    }
    char iso[16];
    std::snprintf(iso, sizeof iso, "%s-%02d-%02d", year.c_str(), number, std::stoi(day));
    return {version, iso};
}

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
    const std::string id = ce::host::kApplicationId;
    EXPECT_TRUE(fs::is_regular_file(prefix_ / "games/pellisan"));
    EXPECT_TRUE(fs::is_regular_file(prefix_ / "games/pellisan-analyze"));
    EXPECT_FALSE(fs::exists(prefix_ / "bin"));
    EXPECT_TRUE(fs::is_regular_file(prefix_ / "lib/pellisan-zidide/libquenzolar.so"));
    EXPECT_TRUE(fs::is_regular_file(prefix_ / "lib/pellisan-zidide/libceplatform.so"));
    EXPECT_TRUE(fs::is_regular_file(prefix_ / "lib/pellisan-zidide/libcedesktop.so"));
    EXPECT_TRUE(fs::is_regular_file(prefix_ / "share/man/man6/pellisan.6.gz"));
    EXPECT_TRUE(fs::is_regular_file(prefix_ / "share/man/man6/pellisan-analyze.6.gz"));
    EXPECT_TRUE(fs::is_regular_file(prefix_ / "share/metainfo" / (id + ".metainfo.xml")));

    for (uint32_t size : {16u, 22u, 24u, 32u, 48u, 64u, 128u, 256u}) {
        std::string name = std::to_string(size) + "x" + std::to_string(size);
        fs::path icon = prefix_ / "share/icons/hicolor" / name / "apps" / (id + ".png");
        EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << icon;
    }
    std::string svg = ReadText(prefix_ / "share/icons/hicolor/scalable/apps" / (id + ".svg"));
    EXPECT_NE(svg.find("viewBox=\"0 0 48 48\" shape-rendering=\"crispEdges\""), std::string::npos)
        << svg.substr(0, 300);
}

// The desktop entry, the metainfo and the window (its class is set from the same constant)
// must name the game alike, or desktops show the running game apart from its menu entry.
TEST_F(InstallTest, DesktopEntryAndMetainfoUseTheApplicationId) {
    const std::string id = ce::host::kApplicationId;
    std::string entry = ReadText(prefix_ / "share/applications" / (id + ".desktop"));
    EXPECT_EQ(ValueAfter(entry, "Exec="), "pellisan");
    EXPECT_EQ(ValueAfter(entry, "Icon="), id);
    EXPECT_EQ(ValueAfter(entry, "StartupWMClass="), id);

    std::string metainfo = ReadText(prefix_ / "share/metainfo" / (id + ".metainfo.xml"));
    for (std::string element :
         {"<id>" + id + "</id>", "<launchable type=\"desktop-id\">" + id + ".desktop</launchable>",
          "<icon type=\"stock\">" + id + "</icon>"}) {
        EXPECT_NE(metainfo.find(element), std::string::npos) << element << " in\n" << metainfo;
    }
}

// The project's version is set once; the changelog is the one copy that cannot be generated,
// so it is checked, and the metainfo's release must be its newest entry.
TEST_F(InstallTest, EveryFileShowsTheOneVersion) {
    auto [version, date] =
        NewestChangelogEntry(ReadText(fs::path(CE_SOURCE_DIR) / "debian/changelog"));
    EXPECT_EQ(version, ce::host::kProductVersion);

    std::string metainfo = ReadText(prefix_ / "share/metainfo" /
                                    (std::string(ce::host::kApplicationId) + ".metainfo.xml"));
    std::string release = "<release version=\"" + version + "\" date=\"" + date + "\">";
    EXPECT_NE(metainfo.find(release), std::string::npos) << release << " in\n" << metainfo;

    std::string manual = GunzippedText(prefix_ / "share/man/man6/pellisan.6.gz");
    EXPECT_NE(manual.find("\"Pellisan Zidide " + version + "\""), std::string::npos) << manual;
    std::string scaleRange = "a whole number from 1 to " + std::to_string(ce::host::kLargestScale);
    EXPECT_NE(manual.find(scaleRange), std::string::npos) << manual;
}

TEST_F(InstallTest, ProgramFindsItsLibrariesInThePrefix) {
    CommandResult ldd = RunCommand("env -u LD_LIBRARY_PATH ldd " +
                                   ShellQuoted((prefix_ / "games/pellisan").string()));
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
        "XDG_CONFIG_HOME=" +
        ShellQuoted((folder_ / "config").string()) + " timeout --preserve-status -s TERM 2 " +
        ShellQuoted((prefix_ / "games/pellisan").string()) + " --device " +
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
        RunCommand("env -u LD_LIBRARY_PATH " + ShellQuoted((prefix_ / "games/pellisan").string()) +
                   " --device " + ShellQuoted((folder_ / "device").string()) + " --script " +
                   ShellQuoted(script.string()) + " --trace " + ShellQuoted(trace.string()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string events = ReadText(trace);
    EXPECT_NE(events.find("\nPELLISAN id=0 \"Pellisan Zidide\""), std::string::npos) << events;
    EXPECT_TRUE(events.ends_with("\n0 exit 0\n")) << events;
}

}  // namespace
