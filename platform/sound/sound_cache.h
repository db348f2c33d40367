// SPDX-License-Identifier: MIT
// The sounds decoded so far, so that a sound played again is neither read nor decoded again.
// A file is known by its identity and its change times: one written since is decoded anew.
// The cache holds at most a budget of decoded bytes, letting the least recently played go.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <list>
#include <memory>
#include <optional>

#include "sound/wav_decoder.h"

namespace ce::sound {

struct SoundFileKey {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    static SoundFileKey Of(const struct stat& status);
    bool operator==(const SoundFileKey& other) const;
};

class SoundCache {
public:
    // What a file decoded to: its sound, or null when it is not a playable WAV.
    using Entry = std::shared_ptr<const DecodedSound>;

    explicit SoundCache(size_t budgetBytes) : budgetBytes_(budgetBytes) {}

    // The cached outcome for the file, which becomes the most recently used; nullopt when
    // the file is not known.
    std::optional<Entry> Find(const SoundFileKey& key);
    // Keeps what the file decoded to, replacing what was kept for an older version of it.
    void Store(const SoundFileKey& key, Entry sound);

    size_t HeldBytes() const { return heldBytes_; }

private:
    struct Kept {
        SoundFileKey key;
        Entry sound;
        size_t bytes;
    };

    void Forget(std::list<Kept>::iterator kept);

    size_t budgetBytes_;
    size_t heldBytes_ = 0;
    std::list<Kept> kept_;  // the most recently used first
};

}  // namespace ce::sound
