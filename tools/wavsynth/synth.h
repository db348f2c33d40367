// SPDX-License-Identifier: MIT
// A tiny additive synthesiser: notes made of decaying partials and bursts of filtered noise,
// mixed into a mono track and rendered as 16-bit samples at a chosen peak level.
#pragma once

#include <cstdint>
#include <vector>

namespace wavsynth {

inline constexpr int kRate = 22050;

// One sine component of a note, at `ratio` times its frequency. Higher partials of real
// instruments fade sooner, so each decays `decayRatio` times as long as the note.
struct Partial {
    double ratio;
    double gain;
    double decayRatio = 1.0;
};

struct Note {
    double start;      // seconds
    double frequency;  // Hz
    double length;     // seconds, release included
    double attack;     // seconds of the raised-cosine rise
    double decay;      // seconds for the level to fall to 1/e
    double gain;
    std::vector<Partial> partials;
};

struct NoiseBurst {
    double start;
    double length;
    double gain;
    double brightness;  // 0..1: the one-pole low-pass coefficient, 1 = unfiltered
};

// The pitch of a MIDI note number (69 = A4 = 440 Hz).
double NoteFrequency(int midiNote);

class Track {
public:
    explicit Track(double seconds);

    void Add(const Note& note);
    void Add(const NoiseBurst& burst);
    // The samples scaled so that the loudest one sits at `peakDbfs`, with the last few
    // milliseconds faded to silence so that the sound ends without a click.
    std::vector<int16_t> Render(double peakDbfs) const;

private:
    std::vector<double> mix_;
    uint32_t noiseState_ = 0x2545F491u;  // fixed: the same sounds on every build
};

}  // namespace wavsynth
