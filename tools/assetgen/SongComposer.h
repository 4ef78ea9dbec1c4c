#pragma once

#include "NoteEvent.h"
#include "Rng.h"
#include "SongPlan.h"

#include <map>
#include <string>
#include <vector>

struct Score {
    std::vector<NoteEvent> notes;
    double length = 0.0; // seconds; the song loops after this
};

// Turns a plan into notes: drums and bass from per-style patterns, chords from
// the progression, and a melody built from a short seeded motif that is
// repeated, answered and finally resolved in every section.
class SongComposer {
public:
    explicit SongComposer(const SongPlan& plan);

    // Throws std::logic_error if the song would not last 30 to 90 seconds.
    Score compose();

private:
    struct MotifNote {
        int step;   // within its bar
        int length; // in sixteenths
        int offset; // scale steps above the root of the bar's chord
        float velocity;
    };
    using MotifBar = std::vector<MotifNote>;
    struct Motif {
        MotifBar opening;
        MotifBar answer;
        MotifBar echo;
        MotifBar cadence;
    };

    double stepSeconds() const;
    double timeOf(int bar, double step) const;
    void add(int bar, double step, double lengthSteps, int note, float velocity, Instrument instrument,
             float pan = 0.f, bool accent = false);

    void drums(const Section& section, int bar, bool sectionStart, bool sectionEnd, int barInSection);
    int bassRoot(int degree) const;
    void bass(int bar, int degree, int nextDegree);
    const std::string& acidPattern();
    std::vector<int> chordTones(int degree) const;
    void chords(int bar, int degree, bool arpeggio);
    MotifBar rhythmBar(Rng& random, bool endsPhrase) const;
    void pitchBar(Rng& random, MotifBar& bar, int& offset, bool resolve) const;
    const Motif& motifFor(char sectionName);
    void melody(const Section& section, const Motif& motif, int bar, int barInSection, int degree);

    const SongPlan& plan;
    Rng rng;
    Score score;
    std::map<char, Motif> motifs;
    std::string acidRiff;
};
