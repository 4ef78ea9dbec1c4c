#pragma once

#include "LoopBuffer.h"
#include "NoteEvent.h"

#include <cstdint>
#include <vector>

// The synth voices and drum sounds of the songs. Each note is rendered on its
// own and mixed into a loop buffer at its start time, at its own level and pan.
class Instruments {
public:
    explicit Instruments(unsigned sampleRate);

    // `seed` drives any noise in the note, so every render is identical.
    void play(const NoteEvent& note, LoopBuffer& bus, std::uint64_t seed) const;

private:
    struct Voice {
        std::vector<float> left;
        std::vector<float> right; // empty for mono voices
    };

    Voice render(const NoteEvent& note, std::uint64_t seed) const;
    std::vector<float> squareLead(float frequency, float length) const;
    std::vector<float> sawLead(float frequency, float length) const;
    std::vector<float> plucked(float frequency, float length, float sustain, std::uint64_t seed) const;
    std::vector<float> bell(float frequency, float length, float ratio, float brightness, float decay) const;
    std::vector<float> pad(float frequency, float length, float detuneCents, float phase) const;
    std::vector<float> stab(float frequency, float length) const;
    std::vector<float> subBass(float frequency, float length) const;
    std::vector<float> sawBass(float frequency, float length, bool acid, bool accent) const;
    std::vector<float> kick() const;
    std::vector<float> snare(std::uint64_t seed) const;
    std::vector<float> clap(std::uint64_t seed) const;
    std::vector<float> hat(float decay, std::uint64_t seed) const;
    std::vector<float> crash(std::uint64_t seed) const;

    float rate;
};
