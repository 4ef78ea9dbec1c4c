#pragma once

#include <filesystem>
#include <vector>

// Writes float samples (-1..1) as 16-bit WAV or OGG/Vorbis, chosen by the
// file extension, and prints the levels so a silent or clipping file shows up
// in the build log.
class AudioFile {
public:
    static void writeMono(const std::filesystem::path& file, const std::vector<float>& samples,
                          unsigned sampleRate);
    static void writeStereo(const std::filesystem::path& file, const std::vector<float>& left,
                            const std::vector<float>& right, unsigned sampleRate);

    // Scales the signal so its loudest sample reaches `peak`.
    static void normalise(std::vector<float>& samples, float peak);
    static void normalise(std::vector<float>& left, std::vector<float>& right, float peak);

private:
    static void write(const std::filesystem::path& file, const std::vector<float>& interleaved,
                      unsigned channels, unsigned sampleRate);
};
