#pragma once

#include "Rgba.h"

// The colours of one fighter. Both fighters share their drawing; the rival is
// a darker recolour so the two read apart at a glance.
struct FighterPalette {
    Rgba skin;
    Rgba hair;
    Rgba hairTip;
    Rgba jacket;
    Rgba sash;
    Rgba pants;
    Rgba boots;
    Rgba gloves;
    Rgba eye;
    Rgba scarf;
    Rgba outline;
    Rgba spawnGlow; // the silhouette colour while materialising
    Rgba aura;      // the flame around the body while charging a special
    bool glowingEyes = false;

    static FighterPalette hero();
    static FighterPalette rival();
};
