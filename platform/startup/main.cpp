// main() of the program: reads the host options, brings the device up (root, time, trace,
// random source, its own files, the backend), runs the program's WinMain and ends the run.
#include <errno.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ce/windows.h"
#include "host/backend.h"
#include "host/desktop_module.h"
#include "host/headless/headless_backend.h"
#include "host/options.h"
#include "host/run_end.h"
#include "host/single_instance.h"
#include "kernel/device.h"
#include "kernel/modules.h"
#include "sound/default_sounds.h"
#include "user/host_input.h"

namespace {

using ce::host::HostOptions;

int StartFailed(const std::string& reason) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, reason.c_str());
    return ce::host::kExitStartFailed;
}

// What the options name, read before anything of the device starts.
struct StartFiles {
    std::vector<ce::host::script::Line> script;
    std::vector<uint32_t> randomValues;
};

bool ReadStartFiles(const HostOptions& options, StartFiles& files, std::string& error) {
    if (options.scriptFile) {
        std::optional<std::string> text =
            ce::host::ReadWholeFile(*options.scriptFile, "script", error);
        if (!text) {
            return false;
        }
        files.script = ce::host::script::Parse(*text);
    }
    if (options.randomFile) {
        std::optional<std::string> text =
            ce::host::ReadWholeFile(*options.randomFile, "random file", error);
        if (!text) {
            return false;
        }
        std::optional<std::vector<uint32_t>> values = ce::host::ParseRandomNumbers(*text, error);
        if (!values) {
            error =
                "the random file \"" + options.randomFile->string() + "\" cannot be used: " + error;
            return false;
        }
        files.randomValues = std::move(*values);
    }
    return true;
}

// The device root as an absolute, existing folder (when it can be made).
std::filesystem::path PrepareDeviceRoot(const HostOptions& options) {
    std::error_code ignored;
    if (options.deviceRoot) {
        ce::device::SetRoot(std::filesystem::absolute(*options.deviceRoot, ignored));
    }
    const std::filesystem::path& root = ce::device::Root();
    // A root that cannot be made shows up as files that cannot be installed, reported below.
    std::filesystem::create_directories(root, ignored);
    std::filesystem::path canonical = std::filesystem::weakly_canonical(root, ignored);
    return canonical.empty() ? root : canonical;
}

// FindWindowW reaches the first process on this device through the channel; that process
// comes to the front as a whole, so the window it found needs no name of its own.
void InstallRemoteWindowHooks(const ce::host::InstanceChannel& channel) {
    auto view = [](const std::optional<std::u16string>& text) {
        return text ? std::optional<std::u16string_view>(*text) : std::nullopt;
    };
    ce::user::SetRemoteWindowHooks({
        .find =
            [&channel, view](const std::optional<std::u16string>& className,
                             const std::optional<std::u16string>& title) {
                return channel.AskHasWindow(view(className), view(title))
                           ? std::optional<uint64_t>(0)
                           : std::nullopt;
            },
        .raise = [&channel](uint64_t) { channel.AskRaise(); },
    });
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    std::string error;
    std::optional<HostOptions> options = ce::host::ParseOptions(arguments, error);
    StartFiles files;
    if (!options || !ReadStartFiles(*options, files, error)) {
        return StartFailed(error);
    }

    // Device time starts at 0 now, before anything of the device can read it.
    ce::device::SetTimeMode(options->headless ? ce::device::TimeMode::Virtual
                                              : ce::device::TimeMode::Real);
    std::filesystem::path root = PrepareDeviceRoot(*options);
    auto channel = std::make_unique<ce::host::InstanceChannel>(root);
    std::unique_ptr<ce::host::Backend> backend;
    if (options->headless) {
        backend =
            std::make_unique<ce::host::HeadlessBackend>(std::move(files.script), channel.get());
    } else {
        backend = ce::host::LoadDesktopBackend(options->scale, channel.get(), error);
        if (!backend) {
            return StartFailed(error);
        }
    }

    if (options->traceFile && !ce::device::OpenTrace(*options->traceFile)) {
        return StartFailed("cannot write the trace file \"" + *options->traceFile + "\"");
    }
    ce::device::SetRandomReplay(std::move(files.randomValues));
    std::string whyNot;
    if (!ce::sound::InstallDefaultSounds(&whyNot)) {
        std::fprintf(stderr, "%s: the device's own sounds could not be installed (%s)\n",
                     program_invocation_short_name, whyNot.c_str());
    }
    InstallRemoteWindowHooks(*channel);
    ce::host::SetBackend(backend.get());

    char16_t emptyCommandLine[] = u"";
    int exitCode = WinMain(ce::kernel::ProgramModule(), nullptr, emptyCommandLine, SW_SHOW);

    ce::host::TraceExit(exitCode);
    ce::host::SetBackend(nullptr);
    ce::user::SetRemoteWindowHooks({});
    channel.reset();
    backend.reset();
    return exitCode;
}
