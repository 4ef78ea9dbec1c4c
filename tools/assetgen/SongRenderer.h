#pragma once

#include "SongPlan.h"

#include <filesystem>

// Composes a song, plays its notes through the instruments into a loop-aware
// stereo mix (the lead gets a ping-pong echo), and writes it as OGG/Vorbis.
class SongRenderer {
public:
    // 32 kHz keeps the build quick; the synth voices have little above 14 kHz anyway.
    static constexpr unsigned sampleRate = 32000;

    static void render(const SongPlan& plan, const std::filesystem::path& file);
};
