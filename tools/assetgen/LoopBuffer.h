#pragma once

#include <cstddef>
#include <vector>

// A stereo mix bus whose end wraps onto its start: tails of the last notes
// ring on into the first bar, so the file loops without a seam.
class LoopBuffer {
public:
    explicit LoopBuffer(std::size_t frames);

    std::size_t size() const { return left.size(); }
    void add(std::size_t frame, float leftSample, float rightSample);

    std::vector<float> left;
    std::vector<float> right;
};
