/*
 * Describes every song as plain data for the composer: each plan fixes a seed, tempo, key, scale,
 * feel, instruments and a form built from sections by the two helpers below. all returns the plans
 * in a fixed order.
 */
#include "SongBook.h"

namespace {

Section intro(int bars, std::vector<int> progression) {
    // An intro has all three flags false: sparse drums, no melody, no arpeggio. It is always named
    // 'I'.
    return {'I', bars, std::move(progression), false, false, false};
}

Section part(char name, int bars, std::vector<int> progression, bool arpeggio = false) {
    // A regular section always has full drums and a melody; only the arpeggio is optional.
    return {name, bars, std::move(progression), true, true, arpeggio};
}

} // namespace

// Chords are scale degrees from 0: in minor 0 i, 2 III, 3 iv, 4 v, 5 VI, 6 VII;
// in major 0 I, 1 ii, 3 IV, 4 V, 5 vi.
std::vector<SongPlan> SongBook::all() {
    std::vector<SongPlan> songs;

    SongPlan drumquake; // a driving breakbeat in E minor
    drumquake.path = "Sounds/Drumquake.ogg";
    drumquake.seed = 1001;
    drumquake.tempo = 150.f;
    // key is the tonic as a MIDI note number, 64 being the E above middle C; the composer places
    // bass and chords in lower registers from it.
    drumquake.key = 64;
    drumquake.scale = Scale::Minor;
    drumquake.drums = DrumStyle::Breakbeat;
    drumquake.bass = BassStyle::Syncopated;
    drumquake.bassSound = Instrument::SawBass;
    drumquake.chords = ChordStyle::Stabs;
    drumquake.chordSound = Instrument::ChordStab;
    drumquake.lead = Instrument::SquareLead;
    drumquake.secondLead = Instrument::SawLead;
    drumquake.melodyDensity = 0.6f;
    // 36 bars at 150 bpm last 36 × 240 / 150 = 57.6 s, inside the 30 to 90 s the composer accepts.
    // Each 8-bar part cycles its four chords twice.
    drumquake.form = {intro(4, {0, 5, 6, 0}), part('A', 8, {0, 5, 6, 4}), part('A', 8, {0, 5, 6, 4}),
                      part('B', 8, {3, 5, 6, 6}), part('A', 8, {0, 5, 6, 4})};
    songs.push_back(drumquake);

    SongPlan hardcore; // fast four-on-the-floor with offbeat bass and arpeggios
    hardcore.path = "Sounds/HardCoreZorblat.ogg";
    hardcore.seed = 1002;
    hardcore.tempo = 172.f;
    hardcore.key = 57;
    hardcore.scale = Scale::Minor;
    hardcore.drums = DrumStyle::FourOnTheFloor;
    hardcore.bass = BassStyle::Offbeat;
    hardcore.bassSound = Instrument::SawBass;
    hardcore.chords = ChordStyle::Pad;
    hardcore.chordSound = Instrument::WarmPad;
    hardcore.lead = Instrument::SawLead;
    hardcore.secondLead = Instrument::SquareLead;
    hardcore.melodyDensity = 0.75f;
    // 40 bars at 172 bpm give about 55.8 s; the second A is the only full part without the
    // arpeggio.
    hardcore.form = {intro(8, {0, 5, 2, 6}), part('A', 8, {0, 5, 2, 6}, true), part('A', 8, {0, 5, 2, 6}),
                     part('B', 8, {3, 4, 5, 6}, true), part('A', 8, {0, 5, 2, 6}, true)};
    songs.push_back(hardcore);

    SongPlan themes; // a bright C major pop tune with two themes, B and C
    themes.path = "Sounds/01 Zorblat (Themes B And C).ogg";
    themes.seed = 1003;
    themes.tempo = 124.f;
    themes.key = 60;
    themes.scale = Scale::Major;
    themes.drums = DrumStyle::Rock;
    themes.bass = BassStyle::Eighths;
    themes.bassSound = Instrument::SubBass;
    themes.chords = ChordStyle::Comping;
    themes.chordSound = Instrument::ElectricPiano;
    themes.lead = Instrument::SquareLead;
    themes.secondLead = Instrument::PluckLead;
    themes.melodyDensity = 0.55f;
    themes.sevenths = true;
    // The C theme's eight chords fill one 8-bar part without repeating. Melody here always plays
    // on secondLead, because lead is picked only for sections named 'A' or 'I'. 36 bars at 124 bpm
    // give about 69.7 s.
    themes.form = {intro(4, {0, 3, 4, 0}), part('B', 8, {0, 5, 3, 4}),
                   part('C', 8, {3, 4, 2, 5, 3, 4, 0, 4}, true), part('B', 8, {0, 5, 3, 4}),
                   part('C', 8, {3, 4, 2, 5, 3, 4, 0, 4}, true)};
    songs.push_back(themes);

    SongPlan river; // slow and wistful in D minor
    river.path = "Sounds/Zorblat_Crimea_River_Qorvath.ogg";
    river.seed = 1004;
    river.tempo = 84.f;
    river.key = 62;
    river.scale = Scale::Minor;
    river.drums = DrumStyle::HalfTime;
    river.bass = BassStyle::Walking;
    river.bassSound = Instrument::SubBass;
    river.chords = ChordStyle::Comping;
    river.chordSound = Instrument::ElectricPiano;
    river.lead = Instrument::BellLead;
    river.secondLead = Instrument::PluckLead;
    river.melodyDensity = 0.35f;
    river.sevenths = true;
    // Only 20 bars, but the slow tempo still yields 20 × 240 / 84 ≈ 57.1 s.
    river.form = {intro(4, {0, 5, 3, 4}), part('A', 8, {0, 5, 3, 4}, true), part('B', 8, {5, 6, 2, 4}, true)};
    songs.push_back(river);

    SongPlan remix; // breakbeat with a squelchy acid riff in G minor
    remix.path = "Sounds/Corvane - Zorblat (Hardcore remix).ogg";
    remix.seed = 1005;
    remix.tempo = 164.f;
    remix.key = 67;
    remix.scale = Scale::Minor;
    remix.drums = DrumStyle::Breakbeat;
    remix.bass = BassStyle::Acid;
    remix.bassSound = Instrument::AcidBass;
    remix.chords = ChordStyle::Stabs;
    remix.chordSound = Instrument::ChordStab;
    remix.lead = Instrument::SawLead;
    remix.secondLead = Instrument::SquareLead;
    remix.melodyDensity = 0.7f;
    // 32 bars at 164 bpm give about 46.8 s. The acid riff is drawn once from the seed and repeats
    // in every bar.
    remix.form = {intro(8, {0, 0, 5, 6}), part('A', 8, {0, 6, 5, 6}), part('B', 8, {3, 2, 5, 4}),
                  part('A', 8, {0, 6, 5, 6})};
    songs.push_back(remix);

    SongPlan thirtyPlus; // a swung shuffle in F major
    thirtyPlus.path = "Sounds/Zorblat_Thirty-Plus_Mix_Qorvath.ogg";
    thirtyPlus.seed = 1006;
    thirtyPlus.tempo = 108.f;
    thirtyPlus.key = 65;
    thirtyPlus.scale = Scale::Major;
    // Swing is measured in sixteenth steps: 0.6 delays the third sixteenth of each beat by 0.6 of
    // a step, and the second and fourth by half that.
    thirtyPlus.swing = 0.6f;
    thirtyPlus.drums = DrumStyle::Shuffle;
    thirtyPlus.bass = BassStyle::Walking;
    thirtyPlus.bassSound = Instrument::SubBass;
    thirtyPlus.chords = ChordStyle::Comping;
    thirtyPlus.chordSound = Instrument::ElectricPiano;
    thirtyPlus.lead = Instrument::BellLead;
    thirtyPlus.secondLead = Instrument::SquareLead;
    thirtyPlus.melodyDensity = 0.5f;
    thirtyPlus.sevenths = true;
    // 28 bars at 108 bpm give about 62.2 s. Both A parts use the motif seeded by the name 'A' over
    // the same chords, so they repeat one tune.
    thirtyPlus.form = {intro(4, {0, 3, 0, 4}), part('A', 8, {0, 3, 1, 4}), part('A', 8, {0, 3, 1, 4}),
                       part('B', 8, {3, 3, 0, 0, 1, 4, 0, 4})};
    songs.push_back(thirtyPlus);

    SongPlan slamstorm; // the menu theme: energetic rock in B minor
    slamstorm.path = "Sounds/Slamstorm.ogg";
    slamstorm.seed = 1007;
    slamstorm.tempo = 132.f;
    slamstorm.key = 59;
    slamstorm.scale = Scale::Minor;
    slamstorm.drums = DrumStyle::Rock;
    slamstorm.bass = BassStyle::Eighths;
    slamstorm.bassSound = Instrument::SawBass;
    slamstorm.chords = ChordStyle::Pad;
    slamstorm.chordSound = Instrument::WarmPad;
    slamstorm.lead = Instrument::SquareLead;
    slamstorm.secondLead = Instrument::SawLead;
    slamstorm.melodyDensity = 0.6f;
    // 28 bars at 132 bpm give about 50.9 s.
    slamstorm.form = {intro(4, {0, 5, 2, 6}), part('A', 8, {0, 5, 2, 6}), part('B', 8, {3, 5, 6, 4}, true),
                      part('A', 8, {0, 5, 2, 6})};
    songs.push_back(slamstorm);

    SongPlan groove; // the online game-over loop: a laid-back C dorian funk
    groove.path = "Sounds/Zorblat_Linear_Groove_Qorvath.ogg";
    groove.seed = 1008;
    groove.tempo = 98.f;
    groove.key = 60;
    // Dorian differs from the minor scale only in its sixth degree, 9 semitones up instead of 8.
    groove.scale = Scale::Dorian;
    groove.swing = 0.25f;
    groove.drums = DrumStyle::Funk;
    groove.bass = BassStyle::Funk;
    groove.bassSound = Instrument::SawBass;
    groove.chords = ChordStyle::Stabs;
    groove.chordSound = Instrument::ElectricPiano;
    groove.lead = Instrument::PluckLead;
    groove.secondLead = Instrument::BellLead;
    groove.melodyDensity = 0.45f;
    groove.sevenths = true;
    // The two-chord intro alternates over its four bars; 20 bars at 98 bpm give about 49.0 s.
    groove.form = {intro(4, {0, 3}), part('A', 8, {0, 3, 0, 3, 0, 3, 6, 4}),
                   part('B', 8, {5, 6, 0, 0, 5, 6, 4, 4})};
    songs.push_back(groove);

    return songs;
}
