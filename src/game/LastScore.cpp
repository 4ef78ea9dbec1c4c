/*
 * Defines the score an ended offline game leaves for the result page.
 */
#include "game/LastScore.h"

int lastScore = 0;
