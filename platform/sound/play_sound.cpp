// PlaySoundW: finds the WAV file by device path, decodes it and hands it to the host's audio
// backend, cutting off the sound before it. Every call leaves one line in the trace.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "ce/sound.h"
#include "host/backend.h"
#include "kernel/device.h"
#include "kernel/device_paths.h"
#include "kernel/unique_fd.h"
#include "sound/wav_decoder.h"

namespace {

// Larger files are no sounds of this device; reading them whole would only waste memory.
constexpr off_t kLargestSoundFile = 64 * 1024 * 1024;

enum class Outcome { Played, Missing, Invalid };

// The sound the backend is playing: its samples stay alive until the next call.
struct Player {
    std::mutex mutex;
    ce::sound::DecodedSound current;
};

Player& ThePlayer() {
    static Player player;
    return player;
}

// Reads the file through the folder its resolution opened, never through a link.
std::optional<std::vector<uint8_t>> ReadHostFile(const ce::kernel::HostPath& path) {
    ce::kernel::UniqueFd fd = ce::kernel::OpenTarget(path, O_RDONLY | O_NONBLOCK);
    struct stat status {};
    if (!fd.Valid() || ::fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size > kLargestSoundFile) {
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(status.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        done += static_cast<size_t>(got);
    }
    bytes.resize(done);  // a file that shrank while being read is taken as it was read
    return bytes;
}

struct Found {
    Outcome outcome;
    ce::sound::DecodedSound sound;
};

Found FindSound(std::u16string_view path) {
    DWORD error = 0;
    const std::optional<ce::kernel::HostPath> resolved = ce::kernel::ResolvePath(path, error);
    if (!resolved || resolved->kind != ce::kernel::EntryKind::File) {
        return {Outcome::Missing, {}};
    }
    const std::optional<std::vector<uint8_t>> bytes = ReadHostFile(*resolved);
    if (!bytes) {
        return {Outcome::Invalid, {}};
    }
    auto decoded = ce::sound::DecodeWav(*bytes);
    if (auto* sound = std::get_if<ce::sound::DecodedSound>(&decoded)) {
        return {Outcome::Played, std::move(*sound)};
    }
    return {Outcome::Invalid, {}};
}

const char* OutcomeWord(Outcome outcome) {
    switch (outcome) {
        case Outcome::Played:
            return "played";
        case Outcome::Missing:
            return "missing";
        case Outcome::Invalid:
            return "invalid";
    }
    return "invalid";
}

// Hands the new sound to the backend (or silences it), then lets the previous samples go:
// the backend may read them until its call returns.
void Switch(Player& player, Found found) {
    ce::host::Backend* backend = ce::host::CurrentBackend();
    if (backend && found.outcome == Outcome::Played) {
        backend->PlaySound({found.sound.samples, found.sound.channels, found.sound.rate});
    } else if (backend) {
        backend->StopSound();
    }
    player.current = std::move(found.sound);
}

}  // namespace

// SND_SYNC is played like SND_ASYNC: the device never holds the program while a sound plays.
// The name is always a file path, so SND_FILENAME changes nothing, and with no default sound
// on this device SND_NODEFAULT is what happens anyway.
CE_API BOOL PlaySoundW(LPCWSTR path, HINSTANCE, DWORD) {
    const std::u16string_view name = path ? std::u16string_view(path) : u"";
    Found found = name.empty() ? Found{Outcome::Missing, {}} : FindSound(name);
    const Outcome outcome = found.outcome;
    Player& player = ThePlayer();
    {
        std::lock_guard lock(player.mutex);
        Switch(player, std::move(found));
    }
    ce::device::Trace("sound " + ce::device::TraceQuote(name) + " " + OutcomeWord(outcome));
    return outcome == Outcome::Played ? TRUE : FALSE;
}
