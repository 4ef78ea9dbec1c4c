/*
 * Turns a SongPlan into a Score of timed notes. compose walks the form bar by bar, looks up each
 * bar's chord degree, and has drums, bass, chords and melody add that bar's notes through add. add
 * applies swing and a small velocity change from the shared rng. Melodies come from a motif cached
 * per section name, and the acid riff from a string built once; both are seeded from the plan, so
 * one plan composes the same score each time.
 */
#include "SongComposer.h"

#include "Rng.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

namespace {

// Steps are sixteenths; stepSeconds gives one step as a quarter of a beat.
constexpr int stepsPerBar = 16;

const std::array<int, 7>& intervals(Scale scale) {
    static const std::array<int, 7> major{0, 2, 4, 5, 7, 9, 11};
    static const std::array<int, 7> minor{0, 2, 3, 5, 7, 8, 10};
    static const std::array<int, 7> dorian{0, 2, 3, 5, 7, 9, 10};
    switch (scale) {
    case Scale::Major:
        return major;
    case Scale::Minor:
        return minor;
    case Scale::Dorian:
        return dorian;
    }
    return major;
}

// Semitones above the tonic of a scale degree; degrees past 6 climb octaves.
int semitones(Scale scale, int degree) {
    // floor rather than truncation sends negative degrees to the octave below: degree -2 in minor
    // gives octave -1, index 5, so -12 + 8 = -4 semitones.
    int octave = static_cast<int>(std::floor(degree / 7.0));
    return 12 * octave + intervals(scale)[static_cast<std::size_t>(degree - 7 * octave)];
}

struct DrumPattern {
    const char* kick;
    const char* snare;
    const char* closedHat;
    const char* openHat;
    bool clap;
};

// 'X' accent, 'x' normal, 'o' ghost, '.' rest; one character per sixteenth.
DrumPattern patternFor(DrumStyle style) {
    switch (style) {
    case DrumStyle::Rock:
        return {"X.......x.x.....", "....X.......X...", "x.x.x.x.x.x.x.x.", "................", false};
    case DrumStyle::FourOnTheFloor:
        return {"X...X...X...X...", "....X.......X...", "x.x.x.x.x.x.x.x.", "..x...x...x...x.", true};
    case DrumStyle::Breakbeat:
        return {"X.x.......xx....", "....X..o.o..X..o", "x.x.x.x.x.x.x.x.", "..............x.", false};
    case DrumStyle::HalfTime:
        return {"X.........x.....", "........X.......", "x.x.x.x.x.x.x.x.", "................", false};
    case DrumStyle::Shuffle:
        return {"X.....x.X.......", "....X.......X..o", "x.x.x.x.x.x.x.x.", "................", false};
    case DrumStyle::Funk:
        return {"X..x..x...x..x..", "....X..o.o..X..o", "xxxxxxxxxxxxxxxx", "..........x.....", false};
    }
    return patternFor(DrumStyle::Rock);
}

float velocityOf(char mark) {
    switch (mark) {
    case 'X':
        return 1.f;
    case 'x':
        return 0.8f;
    case 'o':
        return 0.35f;
    default:
        return 0.f;
    }
}

} // namespace

SongComposer::SongComposer(const SongPlan& songPlan) : plan(songPlan), rng(songPlan.seed) {}

Score SongComposer::compose() {
    int totalBars = 0;
    for (const Section& section : plan.form)
        totalBars += section.bars;
    // Flattening the form lets the next bar's chord be found across section ends. A shorter
    // progression repeats: 4 chords over 8 bars play twice.
    std::vector<int> chordOfBar;
    for (const Section& section : plan.form) {
        for (int b = 0; b < section.bars; ++b) {
            chordOfBar.push_back(
                section.progression[static_cast<std::size_t>(b) % section.progression.size()]);
        }
    }
    int bar = 0;
    for (const Section& section : plan.form) {
        const Motif& motif = motifFor(section.name);
        for (int b = 0; b < section.bars; ++b, ++bar) {
            int degree = chordOfBar[static_cast<std::size_t>(bar)];
            // The last bar leads into the first: the song is a loop.
            int nextDegree = chordOfBar[static_cast<std::size_t>((bar + 1) % totalBars)];
            bool sectionStart = b == 0, sectionEnd = b == section.bars - 1;
            drums(section, bar, sectionStart, sectionEnd, b);
            bass(bar, degree, nextDegree);
            chords(bar, degree, section.arpeggio);
            if (section.melody) melody(section, motif, bar, b, degree);
        }
    }
    // At 150 bpm a step is 0.1 s, so 36 bars give 36 × 16 × 0.1 = 57.6 s.
    score.length = totalBars * stepsPerBar * stepSeconds();
    if (score.length < 30.0 || score.length > 90.0) {
        throw std::logic_error(plan.path + " would last " + std::to_string(score.length) + " s");
    }
    return score;
}

double SongComposer::stepSeconds() const {
    return 60.0 / plan.tempo / 4.0;
}

double SongComposer::timeOf(int bar, double step) const {
    double lag = 0.0;
    // Swing goes by the whole step within a beat: the third sixteenth lags by the full swing, the
    // second and fourth by half, the downbeat not at all. With swing 0.6, step 6 sounds at 6.6.
    int whole = static_cast<int>(step);
    if (whole % 4 == 2)
        lag = plan.swing;
    else if (whole % 2 == 1)
        lag = plan.swing * 0.5;
    return (bar * stepsPerBar + step + lag) * stepSeconds();
}

void SongComposer::add(int bar, double step, double lengthSteps, int note, float velocity,
                       Instrument instrument, float pan, bool accent) {
    // Every added note draws once from the shared rng, so adding or removing a note shifts the
    // humanising of every later note. The velocity is clamped to 0..1 after the ±5% change.
    float human = 1.f + rng.range(-0.05f, 0.05f);
    score.notes.push_back({timeOf(bar, step), lengthSteps * stepSeconds(), note,
                           std::clamp(velocity * human, 0.f, 1.f), instrument, pan, accent});
}

void SongComposer::drums(const Section& section, int bar, bool sectionStart, bool sectionEnd,
                         int barInSection) {
    DrumPattern pattern = patternFor(plan.drums);
    // A fill replaces the last four sixteenths of a full-drum section's closing bar.
    bool fill = sectionEnd && section.fullDrums;
    for (int step = 0; step < stepsPerBar; ++step) {
        bool inFill = fill && step >= 12;
        float kick = velocityOf(pattern.kick[step]);
        float snare = velocityOf(pattern.snare[step]);
        float hat = velocityOf(pattern.closedHat[step]);
        float open = velocityOf(pattern.openHat[step]);
        if (!section.fullDrums) {
            // Sparse intro groove: kick on the beat pairs, hats only.
            kick = (step == 0 || step == 8) ? 0.9f : 0.f;
            snare = 0.f;
            open = 0.f;
        }
        if (inFill) {
            kick = step == 12 ? 0.9f : 0.f;
            // The fill's snare climbs 0.45, 0.63, 0.81, 0.99 over steps 12 to 15.
            snare = 0.45f + 0.18f * static_cast<float>(step - 12);
        }
        // Bars 3, 7, … of every section, intros included, open the hat on step 14 unless a fill is
        // playing.
        if (barInSection % 4 == 3 && step == 14 && !inFill) open = std::max(open, 0.7f);
        if (kick > 0.f) add(bar, step, 1, 36, kick, Instrument::Kick);
        if (snare > 0.f)
            add(bar, step, 1, 38, snare, pattern.clap && !inFill ? Instrument::Clap : Instrument::Snare,
                0.05f);
        if (open > 0.f)
            add(bar, step, 2, 46, open, Instrument::OpenHat, 0.3f);
        else if (hat > 0.f)
            add(bar, step, 1, 42, hat * (step % 4 == 0 ? 1.f : 0.65f), Instrument::ClosedHat, 0.3f);
    }
    if (sectionStart && section.fullDrums) add(bar, 0, 8, 49, 0.9f, Instrument::Crash, -0.3f);
}

int SongComposer::bassRoot(int degree) const {
    // Roots between D2 and C#3: deep, yet still audible on small speakers.
    const int lowest = 38;
    int pitchClass = plan.key + semitones(plan.scale, degree);
    // Folds the pitch into the twelve notes from 38 up; the double modulo keeps the result
    // non-negative below 38. Key 64, degree 0: (64 - 38) % 12 = 2, giving 40.
    return lowest + ((pitchClass - lowest) % 12 + 12) % 12;
}

void SongComposer::bass(int bar, int degree, int nextDegree) {
    int root = bassRoot(degree);
    int fifth = root + semitones(plan.scale, degree + 4) - semitones(plan.scale, degree);
    int third = root + semitones(plan.scale, degree + 2) - semitones(plan.scale, degree);
    Instrument sound = plan.bassSound;
    auto fromPattern = [&](const char* pattern) {
        // 'R' root, 'O' octave, 'F' fifth; each note lasts until the next.
        for (int step = 0; step < stepsPerBar; ++step) {
            char mark = pattern[step];
            if (mark == '.') continue;
            int next = step + 1;
            // A note lasts until the next mark, cut to 85%: in "R.R." each root gets 1.7 steps.
            while (next < stepsPerBar && pattern[next] == '.')
                ++next;
            int note = mark == 'O' ? root + 12 : mark == 'F' ? fifth : root;
            add(bar, step, (next - step) * 0.85, note, step % 4 == 0 ? 1.f : 0.8f, sound);
        }
    };
    switch (plan.bass) {
    case BassStyle::Eighths:
        fromPattern("R.R.R.O.R.R.R.O.");
        break;
    case BassStyle::Offbeat:
        fromPattern("..R...R...R...R.");
        break;
    case BassStyle::Syncopated:
        fromPattern("R..R..R...R.F.O.");
        break;
    case BassStyle::Funk:
        fromPattern("R..R.OR...R.FR.O");
        break;
    case BassStyle::Walking: {
        // Root, a chord tone, the fifth, then a half step into the next root.
        int target = bassRoot(nextDegree);
        // The approach note sits a semitone below a higher target, or above a lower or equal one,
        // so the line steps into the next bar's root.
        int approach = target + (target > root ? -1 : 1);
        const int notes[] = {root, third, fifth, approach};
        for (int beat = 0; beat < 4; ++beat)
            add(bar, beat * 4, 3.6, notes[beat], beat == 0 ? 1.f : 0.8f, sound);
        break;
    }
    case BassStyle::Acid: {
        const std::string& pattern = acidPattern();
        for (int step = 0; step < stepsPerBar; ++step) {
            char mark = pattern[static_cast<std::size_t>(step)];
            if (mark == '.') continue;
            int note = mark == 'o' || mark == 'O' ? root + 12 : mark == 'f' || mark == 'F' ? fifth : root;
            bool accent = mark >= 'A' && mark <= 'Z';
            add(bar, step, 0.9, note, accent ? 1.f : 0.75f, sound, 0.f, accent);
        }
        break;
    }
    }
}

// A fixed sixteenth-note riff for the whole song: the groove repeats, only
// its root follows the chords. Capitals are accents.
const std::string& SongComposer::acidPattern() {
    // Built once and cached in acidRiff. It has its own seed, so the riff does not depend on how
    // much the shared rng has already been used.
    if (acidRiff.empty()) {
        Rng riff(plan.seed * 31 + 7);
        for (int step = 0; step < stepsPerBar; ++step) {
            if (step % 4 != 0 && riff.chance(0.3f)) {
                acidRiff += '.';
                continue;
            }
            float pick = riff.uniform();
            char mark = pick < 0.6f ? 'r' : pick < 0.82f ? 'o' : 'f';
            // Converts to upper case: every downbeat is accented, and other notes a quarter of the
            // time.
            if (step % 4 == 0 || riff.chance(0.25f)) mark = static_cast<char>(mark - 'a' + 'A');
            acidRiff += mark;
        }
    }
    return acidRiff;
}

std::vector<int> SongComposer::chordTones(int degree) const {
    std::vector<int> tones;
    int count = plan.sevenths ? 4 : 3;
    for (int k = 0; k < count; ++k) {
        // Chord tones stack every other degree: degree 0 gives degrees 0, 2, 4 and, with sevenths,
        // 6.
        int tone = plan.key + semitones(plan.scale, degree + 2 * k) - 12;
        // Close voicing around the octave below the tonic.
        while (tone > plan.key - 3)
            tone -= 12;
        // Afterwards each tone lies from key - 15 to key - 3: for key 60, between 45 and 57.
        while (tone < plan.key - 15)
            tone += 12;
        tones.push_back(tone);
    }
    std::sort(tones.begin(), tones.end());
    return tones;
}

void SongComposer::chords(int bar, int degree, bool arpeggio) {
    std::vector<int> tones = chordTones(degree);
    Instrument sound = plan.chordSound;
    switch (plan.chords) {
    case ChordStyle::Pad:
        for (std::size_t k = 0; k < tones.size(); ++k) {
            add(bar, 0, 16.5, tones[k], 0.8f, sound, k % 2 == 0 ? -0.35f : 0.35f);
        }
        break;
    case ChordStyle::Stabs:
        for (int step : {2, 5, 10, 13}) {
            for (int tone : tones)
                add(bar, step, 1.2, tone + 12, 0.9f, sound, -0.2f);
        }
        break;
    case ChordStyle::Comping: {
        const int steps[] = {0, 6, 10};
        const double lengths[] = {5.5, 3.5, 5.5};
        for (int k = 0; k < 3; ++k) {
            for (int tone : tones)
                add(bar, steps[k], lengths[k], tone + 12, k == 0 ? 0.9f : 0.7f, sound, -0.25f);
        }
        break;
    }
    }
    if (arpeggio) {
        // Up through two octaves of the chord and back down, in sixteenths.
        std::vector<int> run;
        for (int octave = 1; octave <= 2; ++octave) {
            for (int tone : tones)
                run.push_back(tone + 12 * octave);
        }
        // Appends the run backwards without its top and bottom notes, so the cycle loops without
        // repeats. Three tones give 6 up and 4 down, a 10-note cycle over 16 steps.
        for (int k = static_cast<int>(run.size()) - 2; k > 0; --k)
            run.push_back(run[static_cast<std::size_t>(k)]);
        for (int step = 0; step < stepsPerBar; ++step) {
            add(bar, step, 1.5, run[static_cast<std::size_t>(step) % run.size()],
                step % 4 == 0 ? 0.9f : 0.65f, Instrument::ArpPluck, 0.45f);
        }
    }
}

// Rhythm cells of one beat; busier songs draw the busier ones more often.
SongComposer::MotifBar SongComposer::rhythmBar(Rng& r, bool endsPhrase) const {
    static const char* calm[] = {"x...", "x.x.", "x...", "..x.", "x..."};
    static const char* busy[] = {"x.x.", "x.xx", "xx.x", "x..x", "xxx.", "x.x."};
    MotifBar bar;
    for (int beat = 0; beat < 4; ++beat) {
        const char* cell = r.chance(plan.melodyDensity) ? busy[r.index(6)] : calm[r.index(5)];
        // Beat one always starts with a note; a phrase end has a single note on beat three and
        // rests or holds one note on beat four.
        if (beat == 0) cell = r.chance(0.5f) ? "x..." : "x.x.";
        if (endsPhrase && beat == 3) cell = r.chance(0.5f) ? "...." : "x...";
        if (endsPhrase && beat == 2) cell = "x...";
        for (int k = 0; k < 4; ++k) {
            if (cell[k] == 'x') bar.push_back({beat * 4 + k, 1, 0, k == 0 ? 1.f : 0.8f});
        }
    }
    for (std::size_t i = 0; i < bar.size(); ++i) {
        // Each note lasts until the next one or the bar's end, at least one step: notes at 0, 4
        // and 6 get 4, 2 and 10.
        int next = i + 1 < bar.size() ? bar[i + 1].step : stepsPerBar;
        bar[i].length = std::max(1, next - bar[i].step);
    }
    return bar;
}

// Gives a rhythm its pitches by a small random walk over the scale that
// lands on chord tones on the beat.
void SongComposer::pitchBar(Rng& r, MotifBar& bar, int& offset, bool resolve) const {
    static const int moves[] = {-2, -1, -1, 1, 1, 2, 0, 3, -3, 1, -1};
    for (MotifNote& note : bar) {
        // The move table favours single steps, and the offset stays between -2 and 9 degrees above
        // the chord's degree.
        offset += moves[r.index(11)];
        offset = std::clamp(offset, -2, 9);
        if (note.step % 4 == 0) {
            // On a beat, offset mod 7 of 1 or 3 drops a degree, 6 climbs to the octave, and 5 goes
            // to 4 or the octave, so beats land on 0, 2 or 4 mod 7.
            int within = ((offset % 7) + 7) % 7;
            if (within == 1 || within == 3)
                offset -= 1;
            else if (within == 5)
                offset += r.chance(0.5f) ? -1 : 2;
            else if (within == 6)
                offset += 1;
        }
        note.offset = offset;
    }
    if (resolve && !bar.empty()) {
        MotifNote& last = bar.back();
        // A resolving bar ends on the chord's degree, an octave up if the walk is high, held at
        // least a beat.
        last.offset = offset > 3 ? 7 : 0;
        last.length = std::max(last.length, 4);
    }
}

const SongComposer::Motif& SongComposer::motifFor(char name) {
    auto found = motifs.find(name);
    if (found != motifs.end()) return found->second;
    // The seed depends on the section name, so sections sharing a name share a motif.
    Rng r(plan.seed * 131 + static_cast<std::uint64_t>(name));
    Motif motif;
    int offset = r.chance(0.5f) ? 2 : 4;
    motif.opening = rhythmBar(r, false);
    pitchBar(r, motif.opening, offset, false);
    // answer, echo and cadence all resume from where the opening ended, not from one another, so
    // each joins its opening bar smoothly.
    int afterOpening = offset;
    motif.answer = rhythmBar(r, true);
    pitchBar(r, motif.answer, offset, false);
    offset = afterOpening;
    motif.echo = rhythmBar(r, true);
    pitchBar(r, motif.echo, offset, false);
    offset = afterOpening;
    motif.cadence = rhythmBar(r, true);
    pitchBar(r, motif.cadence, offset, true);
    return motifs.emplace(name, motif).first->second;
}

void SongComposer::melody(const Section& section, const Motif& motif, int bar, int barInSection, int degree) {
    // Two-bar phrases: opening + answer, opening + echo, ..., opening + cadence.
    const MotifBar* notes = &motif.opening;
    if (barInSection % 2 == 1) {
        bool last = barInSection == section.bars - 1;
        // Even bars play the opening; odd bars alternate answer and echo, and an odd final bar
        // plays the cadence. In 8 bars: 1 answer, 3 echo, 5 answer, 7 cadence.
        notes = last ? &motif.cadence : (barInSection % 4 == 1 ? &motif.answer : &motif.echo);
    }
    Instrument sound = section.name == 'A' || section.name == 'I' ? plan.lead : plan.secondLead;
    for (const MotifNote& note : *notes) {
        // Offsets count degrees from the chord's degree, so the tune follows the harmony: offset 2
        // over degree 3 in C major gives degree 5, note 69.
        int pitch = plan.key + semitones(plan.scale, degree + note.offset);
        // Keep the tune in a singable band above the chords.
        while (pitch > plan.key + 21)
            pitch -= 12;
        // The band is key - 2 to key + 21: pitches above it drop by octaves, and pitches below
        // climb.
        while (pitch < plan.key - 2)
            pitch += 12;
        add(bar, note.step, note.length * 0.9, pitch, note.velocity, sound);
    }
}
