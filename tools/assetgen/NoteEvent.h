#pragma once

enum class Instrument {
    SquareLead,
    SawLead,
    PluckLead,
    BellLead,
    WarmPad,
    ElectricPiano,
    ChordStab,
    ArpPluck,
    SubBass,
    SawBass,
    AcidBass,
    Kick,
    Snare,
    Clap,
    ClosedHat,
    OpenHat,
    Crash,
};

// One note of a score, in seconds from the start of the song.
struct NoteEvent {
    double start = 0.0;
    double duration = 0.0;
    int note = 60; // MIDI note number; ignored by the drums
    float velocity = 1.f;
    Instrument instrument = Instrument::SquareLead;
    float pan = 0.f; // -1 left .. 1 right
    bool accent = false;
};
