#include "SongRenderer.h"

#include "AudioFile.h"
#include "Instruments.h"
#include "LoopBuffer.h"
#include "SongComposer.h"

#include <cmath>

namespace {

bool isLead(Instrument instrument) {
    switch (instrument) {
    case Instrument::SquareLead:
    case Instrument::SawLead:
    case Instrument::PluckLead:
    case Instrument::BellLead:
        return true;
    default:
        return false;
    }
}

// A ping-pong echo of the lead, computed around the loop twice so the repeats
// that fall past the end come back in at the start.
void addEcho(const LoopBuffer& lead, LoopBuffer& mix, std::size_t delay, float feedback, float wet) {
    const std::size_t n = lead.size();
    std::vector<float> echoLeft(n), echoRight(n);
    for (int lap = 0; lap < 2; ++lap) {
        for (std::size_t i = 0; i < n; ++i) {
            std::size_t from = (i + n - delay % n) % n;
            // Left repeats what the right echoed, right repeats the dry lead plus the left echo.
            echoLeft[i] = echoRight[from] * feedback + 0.5f * (lead.left[from] + lead.right[from]);
            echoRight[i] = echoLeft[from] * feedback;
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        mix.left[i] += lead.left[i] + wet * echoLeft[i];
        mix.right[i] += lead.right[i] + wet * echoRight[i];
    }
}

} // namespace

void SongRenderer::render(const SongPlan& plan, const std::filesystem::path& file) {
    Score score = SongComposer(plan).compose();
    const std::size_t frames = static_cast<std::size_t>(std::llround(score.length * sampleRate));
    LoopBuffer mix(frames), lead(frames);
    Instruments instruments(sampleRate);
    for (std::size_t i = 0; i < score.notes.size(); ++i) {
        const NoteEvent& note = score.notes[i];
        instruments.play(note, isLead(note.instrument) ? lead : mix, plan.seed * 1000003u + i);
    }
    double sixteenth = 60.0 / plan.tempo / 4.0;
    addEcho(lead, mix, static_cast<std::size_t>(std::llround(3.0 * sixteenth * sampleRate)), 0.35f, 0.35f);
    AudioFile::normalise(mix.left, mix.right, 0.85f);
    AudioFile::writeStereo(file, mix.left, mix.right, sampleRate);
}
