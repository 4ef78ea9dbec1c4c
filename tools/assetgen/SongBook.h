#pragma once

#include "SongPlan.h"

#include <vector>

// The eight songs: each its own tempo, key, feel and arrangement.
class SongBook {
public:
    static std::vector<SongPlan> all();
};
