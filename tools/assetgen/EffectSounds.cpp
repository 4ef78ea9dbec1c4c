/*
 * Synthesises each effect as a mono float buffer at a fixed rate, then passes it through finish,
 * which fades both ends and normalises it to a shared peak. The three vocal effects configure a
 * VocalSynth and render it from a table of keyframe rows. blast and charge are built one sample at
 * a time from Rng noise, Oscillators and Biquad filters, retuning the filters every 32 samples as
 * their sweeps progress.
 */
#include "EffectSounds.h"

#include "AudioFile.h"
#include "Biquad.h"
#include "Oscillator.h"
#include "Rng.h"
#include "VocalSynth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float peak = 0.9f;
constexpr float rate = static_cast<float>(EffectSounds::sampleRate);

// Short linear fades at both ends so no effect starts or stops with a click.
void fadeEnds(std::vector<float>& samples, float fadeIn, float fadeOut) {
    // Fade lengths round down to whole samples: 0.002 s at 44100 Hz is 88 samples, and 0.02 s is
    // 882. A length of zero skips its loop, so nothing is divided by zero.
    std::size_t in = static_cast<std::size_t>(fadeIn * rate), out = static_cast<std::size_t>(fadeOut * rate);
    for (std::size_t i = 0; i < in && i < samples.size(); ++i)
        samples[i] *= static_cast<float>(i) / in;
    for (std::size_t i = 0; i < out && i < samples.size(); ++i) {
        // Counting from the end, the last sample gets gain 0 and the sample out positions from the
        // end gets (out-1)/out. A buffer shorter than the fade only has its existing samples
        // scaled.
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / out;
    }
}

std::vector<float> finish(std::vector<float> samples) {
    fadeEnds(samples, 0.002f, 0.02f);
    // Normalising after the fades sets the peak on the finished shape of the sound.
    AudioFile::normalise(samples, peak);
    return samples;
}

} // namespace

std::vector<float> EffectSounds::scream() {
    // "aaAAAAHhh": the pitch leaps up, wavers, then falls away; an open "ah".
    VocalSynth voice(sampleRate, 11);
    voice.setVibrato(6.5f, 0.035f);
    voice.setRasp(0.5f);
    return finish(voice.render({
        {0.00f, 380.f, 750.f, 1300.f, 2700.f, 0.0f, 0.3f},
        {0.05f, 620.f, 900.f, 1450.f, 2900.f, 0.9f, 0.2f},
        {0.16f, 840.f, 1000.f, 1550.f, 3000.f, 1.0f, 0.15f},
        {0.55f, 800.f, 980.f, 1500.f, 2950.f, 1.0f, 0.15f},
        {0.85f, 560.f, 820.f, 1300.f, 2800.f, 0.8f, 0.2f},
        {1.05f, 330.f, 700.f, 1150.f, 2600.f, 0.0f, 0.3f},
    }));
}

std::vector<float> EffectSounds::repressed() {
    // "nnngh" through a closed mouth: low, dark vowel, swelling then sinking.
    VocalSynth voice(sampleRate, 12);
    voice.setVibrato(4.f, 0.02f);
    voice.setMuffle(900.f);
    voice.setRasp(0.3f);
    return finish(voice.render({
        {0.00f, 120.f, 350.f, 900.f, 2300.f, 0.0f, 0.2f},
        {0.08f, 135.f, 400.f, 950.f, 2400.f, 0.8f, 0.1f},
        {0.30f, 128.f, 420.f, 900.f, 2400.f, 1.0f, 0.1f},
        {0.55f, 110.f, 380.f, 850.f, 2300.f, 0.7f, 0.15f},
        {0.75f, 95.f, 350.f, 800.f, 2200.f, 0.0f, 0.25f},
    }));
}

std::vector<float> EffectSounds::heya() {
    // "h" breath, a rising "e", the "y" glide, then a punchy falling "a!".
    VocalSynth voice(sampleRate, 13);
    voice.setVibrato(7.f, 0.01f);
    return finish(voice.render({
        {0.00f, 280.f, 500.f, 1800.f, 2600.f, 0.0f, 0.9f},
        {0.03f, 280.f, 500.f, 1850.f, 2600.f, 0.2f, 0.7f},
        {0.05f, 300.f, 520.f, 1900.f, 2650.f, 0.9f, 0.1f},
        {0.11f, 320.f, 450.f, 2100.f, 2800.f, 0.9f, 0.05f},
        {0.14f, 340.f, 300.f, 2250.f, 2900.f, 0.7f, 0.05f},
        {0.17f, 380.f, 760.f, 1300.f, 2700.f, 1.0f, 0.05f},
        {0.24f, 330.f, 800.f, 1250.f, 2650.f, 0.9f, 0.1f},
        {0.32f, 240.f, 700.f, 1150.f, 2600.f, 0.0f, 0.2f},
    }));
}

std::vector<float> EffectSounds::blast() {
    // 0.8 s at 44100 Hz is 35280 samples.
    const std::size_t count = static_cast<std::size_t>(0.8f * rate);
    std::vector<float> out(count);
    Rng rng(14);
    Biquad burstFilter(Biquad::Kind::LowPass, 7000.f, 0.8f, rate);
    Biquad rumbleFilter(Biquad::Kind::LowPass, 120.f, 0.7f, rate);
    Oscillator thump(rate);
    float crackle = 0.f;
    for (std::size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / rate;
        // The first retune at i = 0 replaces the constructor's 7000 Hz with 7300 Hz. The cutoff
        // then decays toward 300 Hz and is about 2875 Hz at t = 0.09 s. Retuning only every 32
        // samples cuts the trigonometry, and tune keeps the filter state, so the stepped sweep
        // adds no clicks.
        if (i % 32 == 0) burstFilter.tune(300.f + 7000.f * std::exp(-t / 0.09f), 0.8f);
        float white = rng.range(-1.f, 1.f);
        // A low thump that drops in pitch, under a noise burst that darkens as it fades.
        float body = thump.sine(38.f + 70.f * std::exp(-t / 0.07f)) * std::exp(-t / 0.22f);
        float burst = burstFilter.process(white) * std::exp(-t / 0.16f);
        // The factor of 4 makes up for the 120 Hz low-pass discarding most of the white noise's
        // level.
        float rumble = rumbleFilter.process(white) * std::exp(-t / 0.35f) * 4.f;
        // Each sample has a small, decaying chance (0.15% at the start) of resetting crackle to 1.
        // Multiplying by 0.97 per sample then fades it to about 0.05 after 100 samples.
        if (rng.chance(0.0015f * std::exp(-t / 0.3f))) crackle = 1.f;
        crackle *= 0.97f;
        out[i] = 0.9f * body + 0.7f * burst + 0.6f * rumble + 0.3f * crackle * white;
    }
    return finish(out);
}

std::vector<float> EffectSounds::charge() {
    const float duration = 1.5f;
    const std::size_t count = static_cast<std::size_t>(duration * rate);
    std::vector<float> out(count);
    Rng rng(15);
    Oscillator saw(rate), sub(rate), tremolo(rate);
    Biquad whine(Biquad::Kind::BandPass, 500.f, 2.f, rate);
    Biquad shimmer(Biquad::Kind::HighPass, 5000.f, 0.7f, rate);
    for (std::size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / rate;
        float progress = t / duration;
        // The pitch climbs exponentially while the wobble speeds up.
        float frequency = 180.f * std::pow(1400.f / 180.f, progress);
        if (i % 32 == 0) whine.tune(frequency * 2.5f, 2.f);
        float tone = saw.saw(frequency);
        float voice = 0.45f * tone + 0.3f * sub.sine(frequency * 2.f) + 0.6f * whine.process(tone);
        // For sine values from -1 to 1 the gain moves between 1.0 and 0.65, while the tremolo rate
        // rises from 6 to 30 Hz.
        float wobble = 1.f - 0.35f * (0.5f + 0.5f * tremolo.sine(6.f + 24.f * progress));
        // The level ramps in linearly over the first 0.15 s, and the overall level grows from 0.55
        // to 1.0 across the sound.
        float swell = std::min(1.f, t / 0.15f) * (0.55f + 0.45f * progress);
        float sparkle = shimmer.process(rng.range(-1.f, 1.f)) * 0.15f * progress;
        out[i] = voice * wobble * swell + sparkle;
    }
    std::vector<float> result = finish(out);
    // A longer 0.06 s tail fade (2646 samples) is applied after normalising, so it tapers the
    // ending without changing the gain used for the rest.
    fadeEnds(result, 0.f, 0.06f);
    return result;
}
