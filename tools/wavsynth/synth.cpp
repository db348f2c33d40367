// SPDX-License-Identifier: MIT
// The synthesiser's notes, noise and rendering.
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wavsynth {

namespace {

// Sums sine partials and low-passed noise into a buffer of doubles, then scales the finished mix
// to 16-bit samples. Both Add overloads shape their sound with Envelope and add into mix_, so
// sounds may overlap, and whatever runs past the track's end is dropped. Render leaves the mix
// unchanged.
constexpr double kReleaseSeconds = 0.012;

// Rises from 0 to 1 over `attack`, falls exponentially with `decay`, and returns to 0
// over the last kReleaseSeconds of `length`.
double Envelope(double t, double length, double attack, double decay) {
    if (t < 0 || t >= length) {
        return 0;
    }
    // The decay runs from t = 0, under the attack too, so a slow attack peaks below 1.
    double level = std::exp(-t / decay);
    if (t < attack) {
        level *= 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
    }
    const double left = length - t;
    if (left < kReleaseSeconds) {
        level *= 0.5 - 0.5 * std::cos(std::numbers::pi * left / kReleaseSeconds);
    }
    return level;
}

size_t ToSample(double seconds) {
    return static_cast<size_t>(std::lround(seconds * kRate));
}

}  // namespace

double NoteFrequency(int midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

Track::Track(double seconds) : mix_(ToSample(seconds), 0.0) {}

void Track::Add(const Note& note) {
    const size_t first = ToSample(note.start);
    const size_t count = ToSample(note.length);
    for (size_t i = 0; i < count && first + i < mix_.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double value = 0;
        for (const Partial& partial : note.partials) {
            const double frequency = note.frequency * partial.ratio;
            // A sine at or above 11025 Hz would fold back to a wrong, lower pitch: a 4000 Hz note
            // keeps ratio 2 but loses ratio 3.
            if (frequency >= kRate / 2.0) {
                continue;  // above what the rate can carry
            }
            value += partial.gain * std::sin(2 * std::numbers::pi * frequency * t) *
                     Envelope(t, note.length, note.attack, note.decay * partial.decayRatio);
        }
        mix_[first + i] += note.gain * value;
    }
}

void Track::Add(const NoiseBurst& burst) {
    const size_t first = ToSample(burst.start);
    const size_t count = ToSample(burst.length);
    double filtered = 0;
    for (size_t i = 0; i < count && first + i < mix_.size(); ++i) {
        // xorshift32: cheap, and the same sequence everywhere.
        uint32_t& x = noiseState_;
        // The state must never be zero, or it would stay zero. It carries over between bursts, so
        // reordering them changes their noise.
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        const double white = static_cast<double>(x) / 2147483648.0 - 1.0;
        filtered += burst.brightness * (white - filtered);
        const double t = static_cast<double>(i) / kRate;
        mix_[first + i] +=
            burst.gain * filtered * Envelope(t, burst.length, 0.001, burst.length / 4);
    }
}

std::vector<int16_t> Track::Render(double peakDbfs) const {
    double peak = 0;
    for (double value : mix_) {
        peak = std::max(peak, std::abs(value));
    }
    // A silent mix gets scale 0 instead of a division by zero. At -6 dBFS the loudest sample lands
    // near 16422.
    const double scale = peak > 0 ? std::pow(10.0, peakDbfs / 20.0) * 32767.0 / peak : 0;
    std::vector<int16_t> samples(mix_.size());
    const size_t fade = std::min(mix_.size(), ToSample(0.004));
    for (size_t i = 0; i < mix_.size(); ++i) {
        double value = mix_[i] * scale;
        const size_t left = mix_.size() - i;
        if (left <= fade) {
            // With an 88-sample fade the factor falls from 87/88 to exactly 0 on the last sample.
            // A fade of 0 never gets here, as left is at least 1.
            value *= static_cast<double>(left - 1) / static_cast<double>(fade);
        }
        samples[i] = static_cast<int16_t>(std::clamp(std::lround(value), -32768L, 32767L));
    }
    return samples;
}

}  // namespace wavsynth
