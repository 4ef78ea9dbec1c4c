/*
 * Sums stereo samples into two equal buffers; frames past the end wrap by modulo onto the start.
 */
#include "LoopBuffer.h"

LoopBuffer::LoopBuffer(std::size_t frames) : left(frames), right(frames) {}

void LoopBuffer::add(std::size_t frame, float leftSample, float rightSample) {
    std::size_t i = frame % left.size();
    left[i] += leftSample;
    right[i] += rightSample;
}
