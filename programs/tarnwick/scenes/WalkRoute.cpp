#include "scenes/WalkRoute.h"

#include "math/Scalar.h"

#include <iterator>

namespace {

struct Waypoint {
    float seconds;
    WalkPose pose;
};

// Straight walks between the waypoints; the heading turns evenly on the way.
const Waypoint kWaypoints[] = {
    {0, {0, -3, 0, 0}},               // in the first room, facing the doorway
    {4, {0, 3.4f, 0, 0}},             // up to the doorway
    {5, {0, 4.1f, 0, 0}},             // in it
    {9, {0, 10.6f, 0, 0}},            // out of the corridor into the pillar hall
    {11, {0, 12, 0, -0.15f}},         // the globe ahead, looking down at it a little
    {13, {1.5f, 13.2f, -kHalfPi, 0}}, // turned to the east, between the pillars
    {15, {4.5f, 14, -kHalfPi, 0}},    // up to the east doorway
    {18, {9.5f, 14, -kHalfPi, 0}},    // through the corridor into the east room
    {20, {10, 14, -2 * kHalfPi, 0}},  // turned round to look back
};

float Lerp(float a, float b, float t) {
    return a + t * (b - a);
}

} // namespace

WalkPose WalkRoute::At(float seconds) {
    const Waypoint* previous = std::begin(kWaypoints);
    for (const Waypoint& next : kWaypoints) {
        if (seconds < next.seconds) {
            if (&next == previous)
                return next.pose;
            const float t = (seconds - previous->seconds) / (next.seconds - previous->seconds);
            const WalkPose& a = previous->pose;
            const WalkPose& b = next.pose;
            return {Lerp(a.x, b.x, t), Lerp(a.z, b.z, t), Lerp(a.heading, b.heading, t),
                    Lerp(a.pitch, b.pitch, t)};
        }
        previous = &next;
    }
    return previous->pose;
}

float WalkRoute::Duration() {
    return std::prev(std::end(kWaypoints))->seconds;
}
