#pragma once

#include "NoteEvent.h"

#include <cstdint>
#include <string>
#include <vector>

enum class Scale { Major, Minor, Dorian };
enum class DrumStyle { Rock, FourOnTheFloor, Breakbeat, HalfTime, Shuffle, Funk };
enum class BassStyle { Eighths, Offbeat, Syncopated, Walking, Acid, Funk };
enum class ChordStyle { Pad, Stabs, Comping };

// A stretch of the song: its length, the chord (as a scale degree, 0 = tonic)
// of each bar, cycled, and which parts play.
struct Section {
    char name = 'A';
    int bars = 8;
    std::vector<int> progression;
    bool melody = true;
    bool fullDrums = true;
    bool arpeggio = false;
};

// Everything that makes one song itself: tempo, key, feel and arrangement.
struct SongPlan {
    std::string path;
    std::uint64_t seed = 1;
    float tempo = 120.f;
    int key = 60; // MIDI note of the tonic; the melody sits just above it
    Scale scale = Scale::Major;
    float swing = 0.f; // fraction of a sixteenth by which off-beats lag
    DrumStyle drums = DrumStyle::Rock;
    BassStyle bass = BassStyle::Eighths;
    Instrument bassSound = Instrument::SawBass;
    ChordStyle chords = ChordStyle::Pad;
    Instrument chordSound = Instrument::WarmPad;
    Instrument lead = Instrument::SquareLead;
    Instrument secondLead = Instrument::SawLead; // for sections not named 'A'
    float melodyDensity = 0.5f;                  // 0 sparse .. 1 busy
    bool sevenths = false;
    std::vector<Section> form;
};
