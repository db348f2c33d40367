// SPDX-License-Identifier: MIT
// The five sounds: a shuffle with a flourish for a new game, a falling phrase when the game is
// lost, a rising fanfare for a cleared board, a soft click for a tap, a two-note chime for a
// match. All sit well below full scale: they accompany play, they do not announce it.
#include "recipes.h"

#include "synth.h"

namespace wavsynth {

namespace {

// A plucked string: bright at first, its upper partials gone soon.
const std::vector<Partial> kPluck = {{1, 1.0}, {2, 0.35, 0.5}, {3, 0.12, 0.3}};
// A soft flute-like voice for the sad phrase: mostly the fundamental, a little third.
const std::vector<Partial> kSoft = {{1, 1.0}, {2, 0.12, 0.6}, {3, 0.06, 0.4}};
// A brass-like voice: strong low harmonics.
const std::vector<Partial> kBrass = {
    {1, 1.0}, {2, 0.5, 0.8}, {3, 0.3, 0.6}, {4, 0.15, 0.5}, {5, 0.07, 0.4}};
// A small bell: slightly stretched partials ring after the strike.
const std::vector<Partial> kBell = {
    {1, 1.0}, {2.01, 0.4, 0.7}, {3.02, 0.15, 0.5}, {4.2, 0.08, 0.35}};

std::vector<int16_t> NewGame() {
    Track track(0.84);
    // The riffle: noise ticks coming faster and faster, like cards falling together.
    double at = 0;
    for (int tick = 0; tick < 10; ++tick) {
        track.Add(NoiseBurst{at, 0.03, 3.0, 0.3});
        at += 0.055 - tick * 0.003;
    }
    // The flourish: a quick rising G major arpeggio.
    const int notes[] = {79, 83, 86, 91};
    for (int i = 0; i < 4; ++i) {
        track.Add(Note{0.40 + i * 0.045, NoteFrequency(notes[i]), 0.44 - i * 0.045, 0.004, 0.10,
                       0.55, kPluck});
    }
    return track.Render(-10.0);
}

std::vector<int16_t> GameOver() {
    Track track(1.12);
    // C minor, falling: C5, G4, E flat 4, and a longer low C4.
    const int notes[] = {72, 67, 63, 60};
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        track.Add(Note{i * 0.22, NoteFrequency(notes[i]), last ? 0.46 : 0.26, 0.02,
                       last ? 0.15 : 0.16, 0.8, kSoft});
    }
    return track.Render(-10.0);
}

std::vector<int16_t> BoardClear() {
    Track track(0.9);
    // C5, E5, G5 in quick steps, then C6 held over a soft C major chord.
    const int steps[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) {
        track.Add(Note{i * 0.11, NoteFrequency(steps[i]), 0.14, 0.012, 0.2, 0.6, kBrass});
    }
    track.Add(Note{0.33, NoteFrequency(84), 0.57, 0.015, 0.22, 0.7, kBrass});
    for (int chord : {72, 76, 79}) {
        track.Add(Note{0.33, NoteFrequency(chord), 0.57, 0.03, 0.2, 0.18, kSoft});
    }
    return track.Render(-10.0);
}

std::vector<int16_t> TileTap() {
    Track track(0.06);
    // A short wooden knock: a damped sine with a breath of muffled noise on its front.
    track.Add(Note{0, 1250, 0.06, 0.0015, 0.012, 1.0, {{1, 1.0}, {2.3, 0.25, 0.5}}});
    track.Add(NoiseBurst{0, 0.012, 0.25, 0.2});
    return track.Render(-14.0);
}

std::vector<int16_t> TileMatch() {
    Track track(0.56);
    // E6 then B6: a bright fifth.
    track.Add(Note{0, NoteFrequency(88), 0.45, 0.003, 0.14, 0.8, kBell});
    track.Add(Note{0.09, NoteFrequency(95), 0.47, 0.003, 0.16, 0.7, kBell});
    return track.Render(-11.0);
}

const SoundRecipe kSounds[] = {
    {"zidide_newgame.wav", NewGame},       {"zidide_gameover.wav", GameOver},
    {"zidide_boardclear.wav", BoardClear}, {"zidide_tiletap.wav", TileTap},
    {"zidide_tilematch.wav", TileMatch},
};

}  // namespace

std::span<const SoundRecipe> DefaultSounds() {
    return kSounds;
}

}  // namespace wavsynth
