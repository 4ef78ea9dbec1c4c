#pragma once

// The direction of every fade in the game: screens, widgets and the background
// all move their alpha towards a target and then settle in Shown or Hidden.
enum FadeState { FadingIn = 0, Shown = 1, FadingOut = 2, Hidden = 3 };
