#pragma once

// Opens the game window once per test process (under Xvfb in the suite), so
// widgets and pages can be built and drawn as in the game.
void ensureWindow();
