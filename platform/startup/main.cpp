// SPDX-License-Identifier: MIT
// The host's start-up behind the program's main(): reads the host options, brings the device up
// (root, time, trace, random source, its own files, the backend), runs the program's WinMain
// and ends the run.
#include <errno.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ce/startup.h"
#include "ce/windows.h"
#include "host/backend.h"
#include "host/desktop_module.h"
#include "host/headless/headless_backend.h"
#include "host/options.h"
#include "host/recorder.h"
#include "host/script_playback.h"
#include "host/second_start.h"
#include "host/single_instance.h"
#include "host/usage.h"
#include "kernel/device.h"
#include "kernel/modules.h"
#include "kernel/run_end.h"
#include "sound/default_sounds.h"

namespace {

using ce::host::HostOptions;

int StartFailed(const std::string& reason) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, reason.c_str());
    return ce::device::kExitStartFailed;
}

// --help and --version: their text on standard output, exit 0, or 1 when it cannot be written
// (a closed or full standard output).
int PrintInformation(const HostOptions& options) {
    std::error_code ignored;
    std::string text =
        options.showVersion
            ? ce::host::VersionText()
            : ce::host::UsageText(options.deviceRoot
                                      ? std::filesystem::absolute(*options.deviceRoot, ignored)
                                      : ce::device::Root());
    if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        return StartFailed("cannot write to standard output");
    }
    return 0;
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
        files.randomValues = ce::host::script::RandomValuesOf(files.script);
    }
    if (options.randomFile) {
        std::optional<std::string> text =
            ce::host::ReadWholeFile(*options.randomFile, "random file", error);
        if (!text) {
            return false;
        }
        std::optional<std::vector<uint32_t>> values = ce::host::ParseRandomNumbers(*text, error);
        if (!values) {
            error = "the random file " + ce::device::TraceQuote(options.randomFile->string()) +
                    " cannot be used: " + error;
            return false;
        }
        // A script's own values come after the file's.
        values->insert(values->end(), files.randomValues.begin(), files.randomValues.end());
        files.randomValues = std::move(*values);
    }
    return true;
}

// The name of the random values' file, for a message when they run out of moves.
std::string RandomSource(const HostOptions& options) {
    if (options.randomFile) {
        return options.randomFile->string();
    }
    return options.scriptFile ? options.scriptFile->string() : "";
}

// The device root as an absolute, existing folder (when it can be made).
std::filesystem::path PrepareDeviceRoot(const HostOptions& options) {
    std::error_code ignored;
    if (options.deviceRoot) {
        ce::device::SetRoot(std::filesystem::absolute(*options.deviceRoot, ignored));
    }
    // Root() makes the folder; one that cannot be made shows up as files that cannot be
    // installed, reported below, and is taken as it is.
    const std::filesystem::path& root = ce::device::Root();
    std::unique_ptr<char, decltype(&std::free)> canonical(::realpath(root.c_str(), nullptr),
                                                          &std::free);
    return canonical ? std::filesystem::path(canonical.get()) : root;
}

}  // namespace

CE_API int CeRunHost(int argc, char** argv, CeProgramEntry programEntry) {
    // A file size limit makes a write fail like a full disk, which the device reports as an
    // error, instead of ending the program halfway through a file.
    ::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    std::string error;
    std::optional<HostOptions> options = ce::host::ParseOptions(arguments, error);
    if (options && (options->showHelp || options->showVersion)) {
        return PrintInformation(*options);
    }
    StartFiles files;
    if (!options || !ReadStartFiles(*options, files, error)) {
        return StartFailed(error);
    }

    // Device time starts at 0 now, before anything of the device can read it. It passes only
    // when the host lets it: headless by the script's waits, on the desktop at each idle point
    // after real time.
    ce::device::SetTimeMode(ce::device::TimeMode::Virtual);
    std::filesystem::path root = PrepareDeviceRoot(*options);
    auto channel = std::make_unique<ce::host::InstanceChannel>(root);
    std::unique_ptr<ce::host::SecondStart> secondStart;
    std::unique_ptr<ce::host::ScriptPlayback> playback;
    std::unique_ptr<ce::host::Backend> backend;
    if (!channel->IsFirst()) {
        secondStart = std::make_unique<ce::host::SecondStart>(*channel, root,
                                                              options->scriptFile.has_value());
    } else if (options->headless) {
        backend =
            std::make_unique<ce::host::HeadlessBackend>(std::move(files.script), channel.get());
    } else {
        if (options->window) {
            playback = ce::host::PlayScript(std::move(files.script));
        }
        backend =
            ce::host::LoadDesktopBackend(options->scale, channel.get(), playback.get(), error);
        if (!backend) {
            return StartFailed(error);
        }
    }

    if (options->traceFile &&
        !ce::device::OpenTrace(*options->traceFile, ce::device::EndRunOnTraceFailure)) {
        return StartFailed("cannot write the trace file " +
                           ce::device::TraceQuote(*options->traceFile) + ": " +
                           std::strerror(errno));
    }
    // A second start runs no program, so it leaves the first one's recording alone.
    std::unique_ptr<ce::host::Recorder> recorder;
    if (options->recordFile && !secondStart) {
        recorder = ce::host::Recorder::ToFile(*options->recordFile, error);
        if (!recorder) {
            return StartFailed(error);
        }
        ce::host::SetRecorder(recorder.get());
    }
    ce::device::SetRandomReplay(std::move(files.randomValues), RandomSource(*options));
    if (options->winnableDeals) {
        ce::device::SetHostSwitch("winnable");
    }
    std::string whyNot;
    if (!secondStart && !ce::sound::InstallDefaultSounds(&whyNot)) {
        std::fprintf(stderr, "%s: the device's own sounds could not be installed (%s)\n",
                     program_invocation_short_name, whyNot.c_str());
    }
    ce::host::SetBackend(secondStart ? &secondStart->RefusingBackend() : backend.get());

    char16_t emptyCommandLine[] = u"";
    int exitCode = programEntry(ce::kernel::ProgramModule(), nullptr, emptyCommandLine, SW_SHOW);
    if (secondStart) {
        exitCode = secondStart->Finish();
    }

    ce::device::TraceExit(exitCode);
    ce::host::SetRecorder(nullptr);
    ce::host::SetBackend(nullptr);
    secondStart.reset();
    channel.reset();
    backend.reset();
    playback.reset();
    return exitCode;
}
