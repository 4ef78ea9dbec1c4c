/*
 * Builds the two fixed colour sets that fighters draw with. Each factory sets every colour field
 * and returns the palette by value. Only rival turns on glowing eyes, and both give the aura an
 * alpha of 0.6 so the body still shows through it.
 */
#include "FighterPalette.h"

FighterPalette FighterPalette::hero() {
    FighterPalette p;
    p.skin = rgb(241, 191, 150);
    p.hair = rgb(240, 96, 24);
    p.hairTip = rgb(255, 214, 84);
    p.jacket = rgb(22, 156, 170);
    p.sash = rgb(250, 198, 40);
    p.pants = rgb(44, 56, 104);
    p.boots = rgb(128, 74, 40);
    p.gloves = rgb(250, 198, 40);
    p.eye = rgb(30, 26, 40);
    p.scarf = rgb(226, 64, 48);
    p.outline = rgb(24, 18, 30);
    p.spawnGlow = rgb(255, 236, 160);
    p.aura = rgb(255, 196, 64, 0.6f);
    return p;
}

FighterPalette FighterPalette::rival() {
    FighterPalette p;
    p.skin = rgb(150, 140, 172);
    p.hair = rgb(70, 36, 128);
    p.hairTip = rgb(168, 70, 220);
    p.jacket = rgb(48, 42, 64);
    p.sash = rgb(176, 22, 44);
    p.pants = rgb(24, 22, 34);
    p.boots = rgb(64, 30, 36);
    p.gloves = rgb(176, 22, 44);
    p.eye = rgb(255, 44, 44);
    p.scarf = rgb(118, 12, 36);
    p.outline = rgb(10, 6, 14);
    p.spawnGlow = rgb(196, 140, 255);
    p.aura = rgb(186, 70, 255, 0.6f);
    p.glowingEyes = true;
    return p;
}
