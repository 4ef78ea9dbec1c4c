/*
 * Renders a voice from keys, one sample at a time. For each sample, interpolate finds the keys
 * around the current time and glides between them. A sawtooth buzz, whose pitch carries vibrato
 * and a slow random jitter, is smoothed and mixed with noise by the key's voice and breath levels.
 * The mix then passes through three band-pass formant filters and, optionally, two low-pass
 * stages. The setters only store values that render reads, and the noise sequence restarts from
 * the stored seed on every render call.
 */
#include "VocalSynth.h"

#include "Biquad.h"
#include "Oscillator.h"
#include "Rng.h"

#include <cmath>

namespace {

// segment only moves forward, so times must increase between calls, and at least two keys are
// needed. It stops at the last pair so b stays valid. Example: with keys at 0, 0.5 and 1.0, t =
// 0.6 moves segment to 1 and gives u = 0.2, which smoothsteps to 0.104.
VoiceKey interpolate(const std::vector<VoiceKey>& keys, std::size_t& segment, float t) {
    while (segment + 2 < keys.size() && t > keys[segment + 1].time)
        ++segment;
    const VoiceKey& a = keys[segment];
    const VoiceKey& b = keys[segment + 1];
    float span = b.time - a.time;
    // A zero span, where two keys share a time, jumps straight to the later key. Times outside a
    // segment clamp to its ends.
    float u = span > 0.f ? std::min(1.f, std::max(0.f, (t - a.time) / span)) : 1.f;
    // Smoothstep glides sound more like a throat than straight lines.
    u = u * u * (3.f - 2.f * u);
    auto lerp = [u](float x, float y) { return x + (y - x) * u; };
    return {t,
            lerp(a.pitch, b.pitch),
            lerp(a.f1, b.f1),
            lerp(a.f2, b.f2),
            lerp(a.f3, b.f3),
            lerp(a.voice, b.voice),
            lerp(a.breath, b.breath)};
}

// The bandwidth, frequency divided by Q, works out to 60 + 0.06 × frequency Hz: 90 Hz for a 500 Hz
// formant and 240 Hz for one at 3000 Hz.
float quality(float frequency) {
    return frequency / (60.f + 0.06f * frequency);
}

} // namespace

VocalSynth::VocalSynth(unsigned rate, std::uint64_t noiseSeed) : sampleRate(rate), seed(noiseSeed) {}

void VocalSynth::setVibrato(float rate, float depth) {
    vibratoRate = rate;
    vibratoDepth = depth;
}

void VocalSynth::setMuffle(float cutoff) {
    muffle = cutoff;
}

void VocalSynth::setRasp(float amount) {
    rasp = amount;
}

std::vector<float> VocalSynth::render(const std::vector<VoiceKey>& keys) const {
    const float rate = static_cast<float>(sampleRate);
    // The length is the last key's time, truncated to whole samples, so the keys must end with the
    // latest time.
    std::size_t count = static_cast<std::size_t>(keys.back().time * rate);
    std::vector<float> out(count);
    Rng rng(seed);
    Oscillator buzz(rate), vibrato(rate), halfBuzz(rate);
    Biquad formant1(Biquad::Kind::BandPass, keys[0].f1, quality(keys[0].f1), rate);
    Biquad formant2(Biquad::Kind::BandPass, keys[0].f2, quality(keys[0].f2), rate);
    Biquad formant3(Biquad::Kind::BandPass, keys[0].f3, quality(keys[0].f3), rate);
    Biquad closedMouthA(Biquad::Kind::LowPass, muffle > 0.f ? muffle : 10000.f, 0.7f, rate);
    Biquad closedMouthB(Biquad::Kind::LowPass, muffle > 0.f ? muffle : 10000.f, 0.7f, rate);
    float tilt = 0.f, jitter = 0.f, jitterTarget = 0.f;
    std::size_t segment = 0;
    for (std::size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / rate;
        VoiceKey key = interpolate(keys, segment, t);
        // Filters are retuned and a new jitter target is drawn only every 64 samples (2 ms at
        // 32000 Hz). The slow glide below keeps the pitch from jumping to each new target.
        if (i % 64 == 0) {
            formant1.tune(key.f1, quality(key.f1));
            formant2.tune(key.f2, quality(key.f2));
            formant3.tune(key.f3, quality(key.f3));
            jitterTarget = rng.range(-0.006f, 0.006f);
        }
        jitter += (jitterTarget - jitter) * 0.002f;
        // Vibrato grows in after the attack, as a held shout does.
        float vibratoAmount = vibratoDepth * std::min(1.f, t / 0.25f);
        float pitch = key.pitch * (1.f + vibratoAmount * vibrato.sine(vibratoRate) + jitter);
        float raw = buzz.saw(pitch);
        // Every other glottal pulse louder: the period-doubling of a strained voice.
        if (rasp > 0.f) raw *= 1.f + rasp * 0.6f * halfBuzz.pulse(pitch * 0.5f);
        // A one-pole low-pass with coefficient 0.3 softens the saw's top end before the noise is
        // added.
        tilt += (raw - tilt) * 0.3f;
        float source = tilt * key.voice + rng.range(-1.f, 1.f) * key.breath * 0.6f;
        float sample =
            formant1.process(source) + 0.6f * formant2.process(source) + 0.3f * formant3.process(source);
        // Two cascaded low-pass stages roll off more steeply than one. With muffle at 0 they are
        // built at 10 kHz but never run.
        if (muffle > 0.f) sample = closedMouthB.process(closedMouthA.process(sample));
        out[i] = sample;
    }
    return out;
}
