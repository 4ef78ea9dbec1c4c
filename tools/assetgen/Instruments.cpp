/*
 * Synthesises each note as a vector of samples and mixes it into a stereo loop bus. play asks
 * render for a Voice; render converts the MIDI note number to hertz and picks a generator by
 * instrument. play then scales the voice by a per-instrument level times velocity, pans it, and
 * adds it from the note's start frame. Most tonal generators run for the note length plus a
 * release tail shaped by an Envelope. Drums ignore pitch and length and use fixed durations.
 */
#include "Instruments.h"

#include "Biquad.h"
#include "Oscillator.h"
#include "Rng.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float pi = 3.14159265f;

// Attack, decay and release are in seconds and sustain is a level; at(t, length) gives the gain at
// time t of a note held for length seconds.
struct Envelope {
    float attack;
    float decay;
    float sustain;
    float release;

    float at(float t, float length) const {
        // held ramps from 0 to 1 over attack, falls linearly to sustain over decay, then stays
        // there. E.g. with attack 0.01, decay 0.25 and sustain 0.75, at u 0.135 the gain is 1 -
        // 0.25 * 0.5 = 0.875.
        auto held = [this](float u) {
            if (u < attack) return u / attack;
            if (u < attack + decay) return 1.f - (1.f - sustain) * (u - attack) / decay;
            return sustain;
        };
        if (t < length) return held(t);
        // After note-off, the level reached at length fades linearly to zero over release. A note
        // released during its attack therefore fades from its partial level, not from 1.
        float fade = 1.f - (t - length) / release;
        return fade > 0.f ? held(length) * fade : 0.f;
    }
};

float frequencyOf(int note) {
    // Equal temperament with note 69 at 440 Hz; each 12 steps doubles or halves, so note 57 gives
    // 220 Hz.
    return 440.f * std::pow(2.f, static_cast<float>(note - 69) / 12.f);
}

// Levels of the voices in the mix, before velocity.
float levelOf(Instrument instrument) {
    switch (instrument) {
    case Instrument::SquareLead:
        return 0.16f;
    case Instrument::SawLead:
        return 0.15f;
    case Instrument::PluckLead:
        return 0.32f;
    case Instrument::BellLead:
        return 0.2f;
    case Instrument::WarmPad:
        return 0.06f;
    case Instrument::ElectricPiano:
        return 0.1f;
    case Instrument::ChordStab:
        return 0.07f;
    case Instrument::ArpPluck:
        return 0.12f;
    case Instrument::SubBass:
        return 0.34f;
    case Instrument::SawBass:
        return 0.26f;
    case Instrument::AcidBass:
        return 0.2f;
    case Instrument::Kick:
        return 0.8f;
    case Instrument::Snare:
        return 0.42f;
    case Instrument::Clap:
        return 0.3f;
    case Instrument::ClosedHat:
        return 0.1f;
    case Instrument::OpenHat:
        return 0.08f;
    case Instrument::Crash:
        return 0.12f;
    }
    return 0.f;
}

std::size_t samplesFor(float seconds, float rate) {
    return static_cast<std::size_t>(std::max(0.f, seconds) * rate);
}

} // namespace

Instruments::Instruments(unsigned sampleRate) : rate(static_cast<float>(sampleRate)) {}

void Instruments::play(const NoteEvent& note, LoopBuffer& bus, std::uint64_t seed) const {
    Voice voice = render(note, seed);
    float level = levelOf(note.instrument) * note.velocity;
    // Equal-power panning.
    float angle = (std::clamp(note.pan, -1.f, 1.f) + 1.f) * pi / 4.f;
    float toLeft = std::cos(angle) * 1.41421f * level, toRight = std::sin(angle) * 1.41421f * level;
    // The start time in seconds is rounded to the nearest frame; frames past the bus end wrap onto
    // its start. A voice without a right channel sends its left samples to both sides.
    std::size_t start = static_cast<std::size_t>(std::llround(note.start * rate));
    for (std::size_t i = 0; i < voice.left.size(); ++i) {
        float l = voice.left[i];
        float r = voice.right.empty() ? l : voice.right[i];
        bus.add(start + i, l * toLeft, r * toRight);
    }
}

Instruments::Voice Instruments::render(const NoteEvent& note, std::uint64_t seed) const {
    float f = frequencyOf(note.note);
    float length = static_cast<float>(note.duration);
    switch (note.instrument) {
    case Instrument::SquareLead:
        return {squareLead(f, length), {}};
    case Instrument::SawLead:
        return {sawLead(f, length), {}};
    case Instrument::PluckLead:
        return {plucked(f, length, 0.996f, seed), {}};
    case Instrument::BellLead:
        return {bell(f, length, 3.5f, 2.5f, 0.9f), {}};
    case Instrument::ElectricPiano:
        return {bell(f, length, 1.f, 1.6f, 1.4f), {}};
    case Instrument::WarmPad:
        // The pad renders each side with opposite detune and a different oscillator phase so it
        // spreads in stereo; the crash gets two seeds for the same reason.
        return {pad(f, length, -8.f, 0.f), pad(f, length, 8.f, 0.37f)};
    case Instrument::ChordStab:
        return {stab(f, length), {}};
    case Instrument::ArpPluck:
        return {plucked(f, length, 0.992f, seed), {}};
    case Instrument::SubBass:
        return {subBass(f, length), {}};
    case Instrument::SawBass:
        return {sawBass(f, length, false, note.accent), {}};
    case Instrument::AcidBass:
        return {sawBass(f, length, true, note.accent), {}};
    case Instrument::Kick:
        return {kick(), {}};
    case Instrument::Snare:
        return {snare(seed), {}};
    case Instrument::Clap:
        return {clap(seed), {}};
    case Instrument::ClosedHat:
        return {hat(0.03f, seed), {}};
    case Instrument::OpenHat:
        return {hat(0.2f, seed), {}};
    case Instrument::Crash:
        return {crash(seed), crash(seed + 1)};
    }
    return {};
}

std::vector<float> Instruments::squareLead(float f, float length) const {
    const Envelope envelope{0.005f, 0.12f, 0.7f, 0.08f};
    std::vector<float> out(samplesFor(length + envelope.release, rate));
    Oscillator tone(rate), vibrato(rate), sweep(rate);
    float smooth = 0.f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        // Vibrato waits 0.15 s so the onset holds steady; a depth of 0.006 is roughly ±10 cents.
        float wobble = 1.f + (t > 0.15f ? 0.006f * vibrato.sine(5.5f) : 0.f);
        // The pulse width sweeps between 0.35 and 0.5 at 0.7 Hz; one-pole smoothing at 0.45 then
        // rounds the pulse's edges.
        float width = 0.5f - 0.15f * (0.5f + 0.5f * sweep.sine(0.7f));
        smooth += (tone.pulse(f * wobble, width) - smooth) * 0.45f;
        out[i] = smooth * envelope.at(t, length);
    }
    return out;
}

std::vector<float> Instruments::sawLead(float f, float length) const {
    const Envelope envelope{0.01f, 0.25f, 0.75f, 0.12f};
    std::vector<float> out(samplesFor(length + envelope.release, rate));
    Oscillator a(rate, 0.f), b(rate, 0.31f), c(rate, 0.67f), vibrato(rate);
    Biquad filter(Biquad::Kind::LowPass, 4000.f, 1.f, rate);
    // The ratio for 10 cents, about 1.0058: b plays that far sharp and c that far flat of a.
    const float detune = std::pow(2.f, 10.f / 1200.f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        // Retuned every 32 samples, the cutoff starts at 4700 Hz and settles toward 1200 Hz with a
        // 0.25 s time constant.
        if (i % 32 == 0) filter.tune(1200.f + 3500.f * std::exp(-t / 0.25f), 1.f);
        float wobble = 1.f + (t > 0.15f ? 0.005f * vibrato.sine(5.5f) : 0.f);
        float g = f * wobble;
        float sum = (a.saw(g) + b.saw(g * detune) + c.saw(g / detune)) / 3.f;
        out[i] = filter.process(sum) * envelope.at(t, length);
    }
    return out;
}

std::vector<float> Instruments::plucked(float f, float length, float sustain, std::uint64_t seed) const {
    // Karplus-Strong: a burst of noise circulating in a delay line one period long.
    const float release = 0.08f;
    std::vector<float> out(samplesFor(length + release, rate));
    // The delay line is one pitch period in samples, and at least 2 so each sample has a neighbour
    // to average; e.g. at a 44100 Hz rate, 441 Hz gives 100.
    std::size_t period = std::max<std::size_t>(2, static_cast<std::size_t>(std::lround(rate / f)));
    std::vector<float> line(period);
    Rng rng(seed);
    float previous = 0.f;
    for (float& s : line) {
        previous += (rng.range(-1.f, 1.f) - previous) * 0.6f;
        s = previous;
    }
    std::size_t cursor = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        std::size_t next = (cursor + 1) % period;
        float value = line[cursor];
        // Each pass averages neighbouring samples and scales by sustain, so treble dies first and
        // the tone decays. 0.996 rings longer than the 0.992 the arp uses.
        line[cursor] = 0.5f * (value + line[next]) * sustain;
        cursor = next;
        float damping = t < length ? 1.f : std::max(0.f, 1.f - (t - length) / release);
        // After note-off the output fades linearly over release; the 2 ms ramp at the start
        // softens the noise burst's onset.
        out[i] = value * damping * std::min(1.f, t / 0.002f);
    }
    return out;
}

std::vector<float> Instruments::bell(float f, float length, float ratio, float brightness,
                                     float decay) const {
    // Two-operator FM: the modulation index fades, so the tone mellows as it rings.
    const float release = 0.2f;
    std::vector<float> out(samplesFor(length + release, rate));
    Oscillator modulator(rate);
    float carrierPhase = 0.f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        // The modulation index starts at brightness + 0.25 and decays toward 0.25 with a 0.3 s
        // time constant.
        float index = brightness * std::exp(-t / 0.3f) + 0.25f;
        float mod = modulator.sine(f * ratio) * index;
        carrierPhase += f / rate;
        // The carrier phase is kept in cycles and wrapped to 0..1 so its precision does not drift
        // on long notes.
        carrierPhase -= std::floor(carrierPhase);
        // The amplitude decays exponentially from the onset with time constant decay, after a 3 ms
        // ramp; release only adds a linear fade after length.
        float amp = std::exp(-t / decay) * std::min(1.f, t / 0.003f);
        if (t > length) amp *= std::max(0.f, 1.f - (t - length) / release);
        out[i] = std::sin(2.f * pi * carrierPhase + mod) * amp;
    }
    return out;
}

std::vector<float> Instruments::pad(float f, float length, float detuneCents, float phase) const {
    const Envelope envelope{0.25f, 0.4f, 0.8f, 0.5f};
    std::vector<float> out(samplesFor(length + envelope.release, rate));
    Oscillator a(rate, phase), b(rate, phase + 0.5f), drift(rate, phase);
    Biquad filter(Biquad::Kind::LowPass, 1500.f, 0.8f, rate);
    // up is the detune as a frequency ratio: a plays up by it, and b plays down by it times 1.002,
    // so the two saws beat slowly.
    const float up = std::pow(2.f, detuneCents / 1200.f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        float breathe = drift.sine(0.2f);
        // The 0.2 Hz drift moves the cutoff between 1100 and 1700 Hz, retuned every 64 samples.
        if (i % 64 == 0) filter.tune(1400.f + 300.f * breathe, 0.8f);
        float sum = 0.5f * (a.saw(f * up) + b.saw(f / up * 1.002f));
        out[i] = filter.process(sum) * envelope.at(t, length);
    }
    return out;
}

std::vector<float> Instruments::stab(float f, float length) const {
    const Envelope envelope{0.002f, 0.12f, 0.25f, 0.06f};
    std::vector<float> out(samplesFor(length + envelope.release, rate));
    Oscillator a(rate), b(rate, 0.25f);
    Biquad filter(Biquad::Kind::LowPass, 3000.f, 1.2f, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        // The cutoff falls from 3800 Hz toward 600 Hz with a 0.08 s time constant, giving the stab
        // its quick bite.
        if (i % 32 == 0) filter.tune(600.f + 3200.f * std::exp(-t / 0.08f), 1.2f);
        float sum = 0.6f * a.saw(f) + 0.4f * b.pulse(f * 1.003f, 0.4f);
        out[i] = filter.process(sum) * envelope.at(t, length);
    }
    return out;
}

std::vector<float> Instruments::subBass(float f, float length) const {
    const Envelope envelope{0.005f, 0.1f, 0.9f, 0.06f};
    std::vector<float> out(samplesFor(length + envelope.release, rate));
    Oscillator fundamental(rate), second(rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        out[i] = (fundamental.sine(f) + 0.25f * second.sine(2.f * f)) * envelope.at(t, length);
    }
    return out;
}

std::vector<float> Instruments::sawBass(float f, float length, bool acid, bool accent) const {
    const Envelope envelope{0.004f, 0.15f, acid ? 0.6f : 0.75f, 0.05f};
    std::vector<float> out(samplesFor(length + envelope.release, rate));
    Oscillator saw(rate), sub(rate);
    // Acid mode uses high resonance, a wider sweep (wider still on accents) and tanh saturation.
    // The plain bass instead adds a half-level sine at the same pitch.
    float q = acid ? 6.f : 1.1f;
    float sweep = acid ? (accent ? 2800.f : 1500.f) : 1400.f;
    float closed = acid ? 220.f : 260.f;
    Biquad filter(Biquad::Kind::LowPass, closed + sweep, q, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        // E.g. accented acid: the cutoff starts at 220 + 2800 = 3020 Hz and decays toward 220 Hz
        // with a 0.12 s time constant.
        if (i % 16 == 0) filter.tune(closed + sweep * std::exp(-t / (acid ? 0.12f : 0.1f)), q);
        float tone = filter.process(saw.saw(f)) + (acid ? 0.f : 0.5f * sub.sine(f));
        if (acid) tone = std::tanh(1.5f * tone);
        out[i] = tone * envelope.at(t, length);
    }
    return out;
}

std::vector<float> Instruments::kick() const {
    std::vector<float> out(samplesFor(0.45f, rate));
    Oscillator body(rate), beater(rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        // Pitch drops from 155 Hz toward 45 Hz with a 35 ms time constant. tanh squashes the body,
        // and a fading 4 ms 1800 Hz click marks the hit.
        float pitch = 45.f + 110.f * std::exp(-t / 0.035f);
        float click = t < 0.004f ? (1.f - t / 0.004f) * 0.5f : 0.f;
        out[i] = std::tanh(1.4f * body.sine(pitch) * std::exp(-t / 0.28f)) + click * beater.sine(1800.f);
    }
    return out;
}

std::vector<float> Instruments::snare(std::uint64_t seed) const {
    std::vector<float> out(samplesFor(0.3f, rate));
    Rng rng(seed);
    Oscillator tone(rate);
    Biquad rattle(Biquad::Kind::BandPass, 3200.f, 0.7f, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        // The tone starts at 185 Hz and sinks slightly. Band-passed noise near 3200 Hz decays with
        // 0.12 s against the tone's 0.06 s, so the rattle outlasts the body.
        float body = tone.sine(185.f - 20.f * t) * std::exp(-t / 0.06f) * 0.6f;
        float noise = rattle.process(rng.range(-1.f, 1.f)) * std::exp(-t / 0.12f) * 2.2f;
        out[i] = (body + noise) * std::min(1.f, t / 0.001f);
    }
    return out;
}

std::vector<float> Instruments::clap(std::uint64_t seed) const {
    std::vector<float> out(samplesFor(0.3f, rate));
    Rng rng(seed);
    Biquad band(Biquad::Kind::BandPass, 1100.f, 1.f, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        // Three quick slaps, then the room tail.
        float slaps = 0.f;
        for (int k = 0; k < 3; ++k) {
            // Slaps start 11 ms apart and each decays with a 6 ms time constant; their sum is
            // capped at 1 before the 0.09 s tail is added.
            float u = t - 0.011f * k;
            if (u >= 0.f) slaps += std::exp(-u / 0.006f);
        }
        float envelope = std::min(1.f, slaps) * 0.8f + std::exp(-t / 0.09f) * 0.5f;
        out[i] = band.process(rng.range(-1.f, 1.f)) * envelope * 2.5f;
    }
    return out;
}

std::vector<float> Instruments::hat(float decay, std::uint64_t seed) const {
    // The sound lasts five decay time constants, when exp(-5) is below 1% of the starting level.
    std::vector<float> out(samplesFor(decay * 5.f, rate));
    Rng rng(seed);
    // Six detuned squares give the metallic ring; noise adds the hiss.
    const float partials[] = {205.3f, 304.4f, 369.6f, 522.7f, 540.f, 800.f};
    std::vector<Oscillator> metal;
    for (float p : partials)
        metal.emplace_back(rate, p / 1000.f);
    Biquad highPass(Biquad::Kind::HighPass, 7000.f, 0.7f, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        float ring = 0.f;
        for (std::size_t k = 0; k < metal.size(); ++k)
            ring += metal[k].pulse(partials[k] * 2.1f);
        float source = ring / 6.f + rng.range(-1.f, 1.f) * 0.8f;
        out[i] = highPass.process(source) * std::exp(-t / decay) * std::min(1.f, t / 0.0005f);
    }
    return out;
}

std::vector<float> Instruments::crash(std::uint64_t seed) const {
    // A fixed 1.6 s of high-passed noise with a 0.55 s decay; a different seed per side makes the
    // left and right differ.
    std::vector<float> out(samplesFor(1.6f, rate));
    Rng rng(seed);
    Biquad highPass(Biquad::Kind::HighPass, 4000.f, 0.7f, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        out[i] = highPass.process(rng.range(-1.f, 1.f)) * std::exp(-t / 0.55f) * std::min(1.f, t / 0.001f);
    }
    return out;
}
