// SPDX-License-Identifier: MIT
// The cache of decoded sounds: found again by the file's identity and times, replaced when the
// file changes, and held within its budget by letting the least recently used go.
#include "sound/sound_cache.h"

#include <gtest/gtest.h>

namespace ce::sound {
namespace {

SoundFileKey KeyOf(ino_t inode, time_t modified = 100) {
    SoundFileKey key;
    key.device = 1;
    key.inode = inode;
    key.size = 1000;
    key.modified.tv_sec = modified;
    key.changed.tv_sec = modified;
    return key;
}

SoundCache::Entry SoundOf(size_t samples) {
    auto sound = std::make_shared<DecodedSound>();
    sound->samples.resize(samples);
    sound->channels = 1;
    sound->rate = 8000;
    return sound;
}

TEST(SoundCache, FindsAFileAgainUntilItChanges) {
    SoundCache cache(1 << 20);
    SoundCache::Entry chime = SoundOf(10);
    EXPECT_FALSE(cache.Find(KeyOf(7)));
    cache.Store(KeyOf(7), chime);
    cache.Store(KeyOf(8), nullptr);  // not playable: known all the same
    EXPECT_EQ(cache.Find(KeyOf(7)), chime);
    ASSERT_TRUE(cache.Find(KeyOf(8)));
    EXPECT_EQ(*cache.Find(KeyOf(8)), nullptr);

    SoundFileKey rewritten = KeyOf(7, 200);
    EXPECT_FALSE(cache.Find(rewritten));
    SoundFileKey changed = KeyOf(7);
    changed.changed.tv_nsec = 1;
    EXPECT_FALSE(cache.Find(changed));

    // The new version takes the old one's place.
    size_t held = cache.HeldBytes();
    cache.Store(rewritten, SoundOf(10));
    EXPECT_EQ(cache.HeldBytes(), held);
    EXPECT_FALSE(cache.Find(KeyOf(7)));
}

TEST(SoundCache, StaysWithinItsBudgetLettingTheLeastRecentlyUsedGo) {
    const size_t kSamples = 1000;  // 2000 bytes each, and a little for the entry
    const size_t kBudget = 7000;   // room for three, not for four
    SoundCache cache(kBudget);
    for (ino_t inode = 1; inode <= 3; ++inode) {
        cache.Store(KeyOf(inode), SoundOf(kSamples));
    }
    EXPECT_TRUE(cache.Find(KeyOf(1)));  // now the most recently used
    cache.Store(KeyOf(4), SoundOf(kSamples));
    EXPECT_LE(cache.HeldBytes(), kBudget);
    EXPECT_TRUE(cache.Find(KeyOf(1)));
    EXPECT_FALSE(cache.Find(KeyOf(2)));
    EXPECT_TRUE(cache.Find(KeyOf(3)));
    EXPECT_TRUE(cache.Find(KeyOf(4)));

    // A sound larger than the whole budget is not kept, and pushes nothing out.
    cache.Store(KeyOf(5), SoundOf(10 * kSamples));
    EXPECT_FALSE(cache.Find(KeyOf(5)));
    EXPECT_TRUE(cache.Find(KeyOf(3)));
}

}  // namespace
}  // namespace ce::sound
