/*
 * Stores the key poses as fixed joint coordinates and derives in-between poses from them. blend
 * interpolates each joint linearly, breathing lifts the upper body, and shifted moves the whole
 * figure. Each returns a new pose and leaves its input unchanged, so calls chain, e.g.
 * blend(stance(), thrust(), t).shifted(dx, 0).
 */
#include "FighterPose.h"

namespace {

// t of 0 gives a, 1 gives b and 0.5 the midpoint; a t outside 0..1 extrapolates past either end.
Point lerp(Point a, Point b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

} // namespace

FighterPose FighterPose::stance() {
    // The points are listed in the struct's field order, pelvis first and back foot last; both
    // feet rest on the ground line at y 97.
    return {{31, 60}, {33, 35}, {36, 21}, {44, 48}, {50, 37}, {35, 53},
            {45, 49}, {42, 79}, {47, 97}, {23, 80}, {18, 97}};
}

FighterPose FighterPose::windUp() {
    return {{29, 62}, {28, 37}, {30, 23}, {36, 51}, {26, 56}, {22, 49},
            {21, 55}, {42, 80}, {48, 97}, {20, 81}, {15, 97}};
}

FighterPose FighterPose::crouch() {
    return {{28, 66}, {26, 42}, {27, 28}, {34, 56}, {25, 61}, {19, 54},
            {19, 60}, {43, 82}, {50, 97}, {18, 84}, {12, 97}};
}

FighterPose FighterPose::thrust() {
    return {{38, 63}, {46, 38}, {51, 24}, {64, 40}, {79, 39}, {61, 43},
            {76, 42}, {56, 79}, {62, 97}, {25, 83}, {16, 97}};
}

FighterPose FighterPose::blend(const FighterPose& a, const FighterPose& b, float t) {
    return {lerp(a.pelvis, b.pelvis, t),       lerp(a.chest, b.chest, t),
            lerp(a.head, b.head, t),           lerp(a.frontElbow, b.frontElbow, t),
            lerp(a.frontHand, b.frontHand, t), lerp(a.backElbow, b.backElbow, t),
            lerp(a.backHand, b.backHand, t),   lerp(a.frontKnee, b.frontKnee, t),
            lerp(a.frontFoot, b.frontFoot, t), lerp(a.backKnee, b.backKnee, t),
            lerp(a.backFoot, b.backFoot, t)};
}

// amount scales each lift: the head rises 1.4 px and the pelvis only 0.6 px. Knees and feet stay
// put, so the legs stay planted.
FighterPose FighterPose::breathing(float amount) const {
    FighterPose p = *this;
    p.pelvis.y -= 0.6f * amount;
    p.chest.y -= 1.2f * amount;
    p.head.y -= 1.4f * amount;
    p.frontElbow.y -= 1.2f * amount;
    p.backElbow.y -= 1.2f * amount;
    p.frontHand.y -= 1.5f * amount;
    p.backHand.y -= 1.5f * amount;
    return p;
}

FighterPose FighterPose::shifted(float dx, float dy) const {
    FighterPose p = *this;
    for (Point* joint : {&p.pelvis, &p.chest, &p.head, &p.frontElbow, &p.frontHand, &p.backElbow, &p.backHand,
                         &p.frontKnee, &p.frontFoot, &p.backKnee, &p.backFoot}) {
        joint->x += dx;
        joint->y += dy;
    }
    return p;
}
