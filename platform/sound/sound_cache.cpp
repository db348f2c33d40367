// SPDX-License-Identifier: MIT
// The cache of decoded sounds: a short list, most recently used first, within a byte budget.
#include "sound/sound_cache.h"

#include <algorithm>

namespace ce::sound {

namespace {

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// A null sound still costs 128 bytes, and one of 1,000 samples costs 128 + 2,000 = 2,128.
size_t BytesOf(const SoundCache::Entry& sound) {
    // What an entry costs besides its samples, so that even unplayable files count.
    constexpr size_t kEntryBytes = 128;
    return kEntryBytes + (sound ? sound->samples.size() * sizeof(int16_t) : 0);
}

}  // namespace

SoundFileKey SoundFileKey::Of(const struct stat& status) {
    return {status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

bool SoundFileKey::operator==(const SoundFileKey& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           SameTime(modified, other.modified) && SameTime(changed, other.changed);
}

// A null Entry inside the optional is a known, unplayable file, which is a different answer from
// nullopt.
std::optional<SoundCache::Entry> SoundCache::Find(const SoundFileKey& key) {
    auto found =
        std::find_if(kept_.begin(), kept_.end(), [&](const Kept& kept) { return kept.key == key; });
    if (found == kept_.end()) {
        return std::nullopt;
    }
    // splice relinks the node in place, so nothing is copied and the found entry is now the front
    // one.
    kept_.splice(kept_.begin(), kept_, found);
    return kept_.front().sound;
}

void SoundCache::Store(const SoundFileKey& key, Entry sound) {
    // Compares device and inode rather than the whole key, because a rewritten file has new times
    // and would not equal its older entry.
    auto older = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& kept) {
        return kept.key.device == key.device && kept.key.inode == key.inode;
    });
    if (older != kept_.end()) {
        Forget(older);
    }
    const size_t bytes = BytesOf(sound);
    // Must come before the loop below: with bytes within the budget, the loop ends at the latest
    // when nothing is held, so std::prev never meets an empty list.
    if (bytes > budgetBytes_) {
        return;
    }
    while (heldBytes_ + bytes > budgetBytes_) {
        Forget(std::prev(kept_.end()));
    }
    kept_.push_front({key, std::move(sound), bytes});
    heldBytes_ += bytes;
}

void SoundCache::Forget(std::list<Kept>::iterator kept) {
    // The size is read before erase, which destroys the entry.
    heldBytes_ -= kept->bytes;
    kept_.erase(kept);
}

}  // namespace ce::sound
