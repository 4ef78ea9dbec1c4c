#pragma once

#include "Shape.h"

// Joint positions of a fighter facing right, in frame pixels (ground at y 97).
// Animations blend between a few key poses.
struct FighterPose {
    Point pelvis;
    Point chest;
    Point head;
    Point frontElbow;
    Point frontHand;
    Point backElbow;
    Point backHand;
    Point frontKnee;
    Point frontFoot;
    Point backKnee;
    Point backFoot;

    static FighterPose stance();
    static FighterPose windUp();
    static FighterPose crouch();
    static FighterPose thrust();
    static FighterPose blend(const FighterPose& from, const FighterPose& to, float amount);

    // The stance while breathing in (amount 1) or out (-1): the upper body rises and sinks.
    FighterPose breathing(float amount) const;
    FighterPose shifted(float dx, float dy) const;
};
