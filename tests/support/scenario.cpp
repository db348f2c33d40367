// Runs the real pellisan binary headless for scenario tests and reads back its results.
#include "support/scenario.h"

#include <png.h>
#include <pwd.h>
#include <signal.h>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/child_process.h"

namespace ce::test {

namespace fs = std::filesystem;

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
    png.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&png);
        return image;
    }
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        image.pixels[i] = (uint32_t{rgb[3 * i]} << 16) | (uint32_t{rgb[3 * i + 1]} << 8) |
                          uint32_t{rgb[3 * i + 2]};
    }
    return image;
}

static std::string EventOf(const std::string& line) {
    size_t space = line.find(' ');
    return space == std::string::npos ? std::string() : line.substr(space + 1);
}

static bool StartsWithTime(const std::string& line) {
    return !line.empty() && line[0] >= '0' && line[0] <= '9';
}

std::vector<std::string> RunResult::Dump(int n) const {
    std::vector<std::string> lines;
    int seen = -1;
    bool inside = false;
    for (const std::string& line : trace) {
        if (StartsWithTime(line)) {
            inside = EventOf(line) == "dump" && ++seen == n;
            continue;
        }
        if (inside) {
            lines.push_back(line);
        }
    }
    return lines;
}

std::vector<std::string> RunResult::Events(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& line : trace) {
        if (StartsWithTime(line) && EventOf(line).rfind(prefix, 0) == 0) {
            found.push_back(EventOf(line));
        }
    }
    return found;
}

Scenario::Scenario() {
    std::string pattern = (fs::temp_directory_path() / "pellisan-scenario-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    deviceRoot_ = folder_ / "device";
    fs::create_directories(deviceRoot_);
}

Scenario::~Scenario() {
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

static std::vector<std::string> ReadLines(const fs::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Waits for the child at most `limit`; a run that hangs is killed and reported as -1.
static int WaitFor(pid_t child, std::chrono::seconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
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
    runAs_ = std::pair{nobody->pw_uid, nobody->pw_gid};
    return {};
}

// Hands the scenario's folder and everything in it to the user the program runs as.
static void HandOver(const fs::path& folder, uid_t user, gid_t group) {
    ::chown(folder.c_str(), user, group);
    std::error_code error;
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
    if (child > 0) {
        result.exitCode = WaitFor(child, std::chrono::seconds(120));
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

std::optional<std::vector<uint8_t>> Scenario::DeviceFile(const std::string& relativePath) const {
    std::ifstream in(ResolveWithoutCase(deviceRoot_, relativePath), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void Scenario::WriteDeviceFile(const std::string& relativePath, const std::vector<uint8_t>& bytes) {
    fs::path path = deviceRoot_ / relativePath;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace ce::test
