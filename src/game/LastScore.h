#pragma once

// Final score of the last offline game, shown by the offline result page.
extern int lastScore;
