// SPDX-License-Identifier: MIT
// PlaySoundW: finds the WAV file by device path, decodes it (once: a file played again comes
// from the cache of decoded sounds) and hands it to the host's audio backend, cutting off the
// sound before it. Every call leaves one line in the trace.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "ce/sound.h"
#include "kernel/device.h"
#include "kernel/device_paths.h"
#include "kernel/unique_fd.h"
#include "sound/sound_cache.h"
#include "sound/sound_output.h"
#include "sound/wav_decoder.h"

namespace {

using ce::sound::SoundCache;

// Decoded sounds kept for playing again: the five game sounds and a few more at their
// largest (a WAV file at the limit decodes to at most twice its size).
constexpr size_t kCacheBudgetBytes = 32 * 1024 * 1024;

enum class Outcome { Played, Missing, Invalid };

// The sound the backend is playing, which stays alive until the next call, and the cache.
struct Player {
    std::mutex mutex;
    SoundCache::Entry current;
    SoundCache cache{kCacheBudgetBytes};
};

Player& ThePlayer() {
    static Player player;
    return player;
}

// The whole of an open file of `size` bytes; a file that shrank while being read is taken as
// it was read.
std::vector<uint8_t> ReadAll(int fd, size_t size) {
    std::vector<uint8_t> bytes(size);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        done += static_cast<size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}

SoundCache::Entry Decode(int fd, size_t size) {
    auto decoded = ce::sound::DecodeWav(ReadAll(fd, size));
    if (auto* sound = std::get_if<ce::sound::DecodedSound>(&decoded)) {
        return std::make_shared<const ce::sound::DecodedSound>(std::move(*sound));
    }
    return nullptr;
}

// The decoded sound of a resolved file, from the cache when the file has not changed since;
// null when it is not a playable WAV. The file is read through the folder its resolution
// opened, never through a link.
SoundCache::Entry SoundOfFile(SoundCache& cache, const ce::kernel::HostPath& path) {
    ce::kernel::UniqueFd fd = ce::kernel::OpenTarget(path, O_RDONLY | O_NONBLOCK);
    struct stat status {};
    if (!fd.Valid() || ::fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size < 0 || static_cast<uint64_t>(status.st_size) > ce::sound::kLargestWavFile) {
        return nullptr;
    }
    const ce::sound::SoundFileKey key = ce::sound::SoundFileKey::Of(status);
    if (std::optional<SoundCache::Entry> known = cache.Find(key)) {
        return *known;
    }
    SoundCache::Entry sound = Decode(fd.Get(), static_cast<size_t>(status.st_size));
    cache.Store(key, sound);
    return sound;
}

struct Found {
    Outcome outcome;
    SoundCache::Entry sound;
};

Found FindSound(SoundCache& cache, std::u16string_view path) {
    DWORD error = 0;
    const std::optional<ce::kernel::HostPath> resolved = ce::kernel::ResolvePath(path, error);
    if (!resolved || resolved->kind != ce::kernel::EntryKind::File) {
        return {Outcome::Missing, nullptr};
    }
    SoundCache::Entry sound = SoundOfFile(cache, *resolved);
    return {sound ? Outcome::Played : Outcome::Invalid, std::move(sound)};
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

// Hands the new sound to the output (or silences it), then lets the previous samples go:
// the output may read them until its call returns.
void Switch(Player& player, Found found) {
    ce::sound::SoundOutput* output = ce::sound::CurrentSoundOutput();
    if (output && found.sound) {
        output->PlaySound({found.sound->samples, found.sound->channels, found.sound->rate});
    } else if (output) {
        output->StopSound();
    }
    player.current = std::move(found.sound);
}

}  // namespace

// SND_SYNC is played like SND_ASYNC: the device never holds the program while a sound plays.
// The name is always a file path, so SND_FILENAME changes nothing, and with no default sound
// on this device SND_NODEFAULT is what happens anyway.
CE_API BOOL PlaySoundW(LPCWSTR path, HINSTANCE, DWORD) {
    const std::u16string_view name = path ? std::u16string_view(path) : u"";
    Player& player = ThePlayer();
    Outcome outcome = Outcome::Missing;
    {
        std::lock_guard lock(player.mutex);
        Found found =
            name.empty() ? Found{Outcome::Missing, nullptr} : FindSound(player.cache, name);
        outcome = found.outcome;
        Switch(player, std::move(found));
    }
    ce::device::Trace("sound " + ce::device::TraceQuote(name) + " " + OutcomeWord(outcome));
    return outcome == Outcome::Played ? TRUE : FALSE;
}
