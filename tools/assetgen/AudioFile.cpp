/*
 * Turns float sample buffers into 16-bit PCM files through SFML's OutputSoundFile. writeMono
 * passes samples straight through, and writeStereo first interleaves the two channels as L,R,L,R.
 * Both end in write, which clamps and quantises the samples, encodes them and then logs the
 * duration, peak and RMS level. normalise is meant to run before writing: it scales one buffer, or
 * a stereo pair by a single shared factor, so the loudest sample lands on the requested peak.
 */
#include "AudioFile.h"

#include <SFML/Audio/OutputSoundFile.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

namespace {

// SFML seeds each Ogg stream's serial number from std::rand(); a fixed seed,
// set under a lock because files are written from several threads, keeps the
// output identical from run to run.
std::mutex& encoderLock() {
    // Function-local static initialisation is thread-safe, and the heap mutex is never deleted, so
    // the lock stays usable even while other statics are being destroyed.
    static std::mutex* lock = new std::mutex();
    return *lock;
}

float peakOf(const std::vector<float>& samples) {
    float peak = 0.f;
    for (float s : samples)
        peak = std::max(peak, std::abs(s));
    return peak;
}

} // namespace

void AudioFile::writeMono(const std::filesystem::path& file, const std::vector<float>& samples,
                          unsigned sampleRate) {
    write(file, samples, 1, sampleRate);
}

void AudioFile::writeStereo(const std::filesystem::path& file, const std::vector<float>& left,
                            const std::vector<float>& right, unsigned sampleRate) {
    // The output length follows left: three samples per channel give six interleaved values.
    std::vector<float> interleaved(left.size() * 2);
    for (std::size_t i = 0; i < left.size(); ++i) {
        interleaved[2 * i] = left[i];
        interleaved[2 * i + 1] = right[i];
    }
    write(file, interleaved, 2, sampleRate);
}

void AudioFile::normalise(std::vector<float>& samples, float peak) {
    float loudest = peakOf(samples);
    // An empty or all-zero buffer has no level to scale from, so it is left alone rather than
    // divided by zero.
    if (loudest <= 0.f) return;
    for (float& s : samples)
        s *= peak / loudest;
}

void AudioFile::normalise(std::vector<float>& left, std::vector<float>& right, float peak) {
    // One shared factor keeps the stereo balance. With left peaking at 0.5, right at 0.25 and a
    // target of 0.9, both channels are multiplied by 1.8.
    float loudest = std::max(peakOf(left), peakOf(right));
    if (loudest <= 0.f) return;
    for (float& s : left)
        s *= peak / loudest;
    for (float& s : right)
        s *= peak / loudest;
}

void AudioFile::write(const std::filesystem::path& file, const std::vector<float>& interleaved,
                      unsigned channels, unsigned sampleRate) {
    std::vector<sf::Int16> pcm(interleaved.size());
    double energy = 0.0;
    float peak = 0.f;
    for (std::size_t i = 0; i < interleaved.size(); ++i) {
        // Clamping first keeps the Int16 cast in range, so 1.0 maps to 32767 and -1.0 to -32767.
        // Peak and energy are therefore measured on the clamped signal.
        float s = std::clamp(interleaved[i], -1.f, 1.f);
        peak = std::max(peak, std::abs(s));
        energy += static_cast<double>(s) * s;
        pcm[i] = static_cast<sf::Int16>(std::lround(s * 32767.f));
    }
    {
        sf::OutputSoundFile out;
        {
            std::lock_guard<std::mutex> lock(encoderLock());
            // The reseed happens just before the open, with the lock held, so no other thread's
            // rand call can land between them. Only the open is locked; the write below runs
            // unlocked.
            std::srand(20240611u);
            if (!out.openFromFile(file.string(), sampleRate, channels)) {
                throw std::runtime_error("cannot write " + file.string());
            }
        }
        // The count covers every channel's samples together, not frames.
        out.write(pcm.data(), pcm.size());
    } // the file is finished when `out` closes
    // RMS is taken over all channels together; an empty buffer reports 0 instead of dividing by
    // zero.
    double rms = interleaved.empty() ? 0.0 : std::sqrt(energy / static_cast<double>(interleaved.size()));
    // Duration is values / channels / rate, so 88200 stereo values at 44100 Hz print 1.0 s. The
    // 1e-9 floors keep log10 finite, so silence prints -180 dBFS.
    std::printf("assetgen: %s: %.1f s, peak %.1f dBFS, rms %.1f dBFS\n", file.filename().string().c_str(),
                static_cast<double>(interleaved.size()) / channels / sampleRate,
                20.0 * std::log10(std::max(1e-9f, peak)), 20.0 * std::log10(std::max(1e-9, rms)));
}
