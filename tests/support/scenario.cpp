// SPDX-License-Identifier: MIT
// Runs the real pellisan binary headless for scenario tests and reads back its results.
#include "support/scenario.h"

#include <png.h>
#include <pwd.h>
#include <strings.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/child_process.h"
#include "support/trace.h"

namespace ce::test {

namespace fs = std::filesystem;

// Each scenario owns one temporary folder, which holds the script, the trace, the captured
// standard error and, under "device", the program's device root. The setup calls only store a
// choice or write files there; Run turns them into arguments, starts the child, waits for it and
// loads the trace and errors into a RunResult. SetRandom, SetFileSizeLimit and RunUnprivileged
// therefore have to come before the Run they are meant for, and they stay in force for later ones.
// Screenshots are read separately with ReadPng and compared through Image, whose coordinates are
// not range-checked.
bool Image::SameRegion(int x1, int y1, int x2, int y2, int w, int h) const {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (At(x1 + x, y1 + y) != At(x2 + x, y2 + y)) {
                return false;
            }
        }
    }
    return true;
}

Image ReadPng(const fs::path& path) {
    Image image;
    png_image png = {};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        return image;
    }
    // The format has to be set before PNG_IMAGE_SIZE is taken, because the buffer size follows
    // from it: three bytes a pixel here.
    png.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&png);
        return image;
    }
    // The size is filled in only after the whole read has succeeded, so a failed read leaves a 0 x
    // 0 image without pixels.
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        // The bytes 0x12, 0x34, 0x56 become 0x00123456.
        image.pixels[i] = (uint32_t{rgb[3 * i]} << 16) | (uint32_t{rgb[3 * i + 1]} << 8) |
                          uint32_t{rgb[3 * i + 2]};
    }
    return image;
}

std::vector<std::string> RunResult::Dump(int n) const {
    return TraceDump(trace, n);
}

std::vector<std::string> RunResult::Events(const std::string& prefix) const {
    return TraceEvents(trace, prefix);
}

Scenario::Scenario() {
    // mkdtemp writes the unique name over the six X's in place, so the pattern has to be a
    // writable string.
    std::string pattern = (fs::temp_directory_path() / "pellisan-scenario-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    deviceRoot_ = folder_ / "device";
    fs::create_directories(deviceRoot_);
}

Scenario::~Scenario() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

void Scenario::SetRandom(const std::vector<uint32_t>& values) {
    randomFile_ = folder_ / "random.txt";
    std::ofstream out(*randomFile_);
    for (uint32_t value : values) {
        out << value << '\n';
    }
}

static const char kSetpriv[] = "/usr/bin/setpriv";

std::string Scenario::RunUnprivileged() {
    if (::geteuid() != 0) {
        return {};
    }
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr) {
        return "running as root, and there is no user \"nobody\" to run the program as";
    }
    if (::access(kSetpriv, X_OK) != 0) {
        return std::string("running as root, and ") + kSetpriv + " is missing";
    }
    // Set only once both checks have passed, so after a failure later runs still start the program
    // directly.
    runAs_ = std::pair{nobody->pw_uid, nobody->pw_gid};
    return {};
}

// Hands the scenario's folder and everything in it to the user the program runs as.
static void HandOver(const fs::path& folder, uid_t user, gid_t group) {
    ::chown(folder.c_str(), user, group);
    std::error_code error;
    // The iterator does not visit the folder itself, hence the separate chown. lchown changes a
    // link and not its target, which may lie outside the folder.
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        ::lchown(entry->path().c_str(), user, group);
    }
}

void Scenario::SetFileSizeLimit(rlim_t bytes) {
    fileSizeLimit_ = bytes;
}

RunResult Scenario::Run(const std::string& script, const std::vector<std::string>& extraArgs) {
    fs::path scriptFile = folder_ / "script.txt";
    fs::path traceFile = folder_ / "trace.txt";
    fs::path errorFile = folder_ / "stderr.txt";
    // The temporary stream is closed at the end of this statement, so the script is on disk before
    // the child starts.
    std::ofstream(scriptFile) << script;
    std::vector<std::string> args = {"--device", deviceRoot_.string(),
                                     "--script", scriptFile.string(),
                                     "--trace",  traceFile.string()};
    if (randomFile_) {
        args.insert(args.end(), {"--random", randomFile_->string()});
    }
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    fs::path program = PELLISAN_BINARY;
    if (runAs_) {
        // mkdtemp makes the folder accessible to its owner alone, so the other user could not
        // enter it otherwise. This comes after the script and random files are written, so that
        // they change hands too.
        HandOver(folder_, runAs_->first, runAs_->second);
        args.insert(args.begin(), {"--reuid=" + std::to_string(runAs_->first),
                                   "--regid=" + std::to_string(runAs_->second), "--clear-groups",
                                   "--", program.string()});
        program = kSetpriv;
    }
    RunResult result;
    const pid_t child = StartChild({.program = program,
                                    .arguments = args,
                                    .environment = EnvironmentWith({}),
                                    .folder = folder_,
                                    .errorFile = errorFile,
                                    .fileSizeLimit = fileSizeLimit_});
    // When no child was started, exitCode keeps its initial -1.
    if (child > 0) {
        result.exitCode = WaitForChild(child, std::chrono::seconds(120));
    }
    result.trace = ReadLines(traceFile);
    std::ostringstream errors;
    errors << std::ifstream(errorFile).rdbuf();
    result.standardError = errors.str();
    return result;
}

// Resolves each component of `relativePath` without regard to letter case, as the device does.
static fs::path ResolveWithoutCase(const fs::path& root, const std::string& relativePath) {
    fs::path resolved = root;
    for (const fs::path& component : fs::path(relativePath)) {
        fs::path next = resolved / component;
        std::error_code error;
        // An exact match wins, and the folder is scanned only without one. If the scan finds
        // nothing, the name stays as given, so opening the result later fails as for any absent
        // file.
        if (!fs::exists(next, error) && fs::is_directory(resolved, error)) {
            for (const fs::directory_entry& entry : fs::directory_iterator(resolved, error)) {
                if (strcasecmp(entry.path().filename().c_str(), component.c_str()) == 0) {
                    next = entry.path();
                    break;
                }
            }
        }
        resolved = next;
    }
    return resolved;
}

// An existing but empty file gives an empty vector, not nullopt.
std::optional<std::vector<uint8_t>> Scenario::DeviceFile(const std::string& relativePath) const {
    std::ifstream in(ResolveWithoutCase(deviceRoot_, relativePath), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Unlike DeviceFile, this takes the path's letter case as spelled: on a case-sensitive host,
// "Windows/a" makes a second folder beside "windows".
void Scenario::WriteDeviceFile(const std::string& relativePath, const std::vector<uint8_t>& bytes) {
    fs::path path = deviceRoot_ / relativePath;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace ce::test
