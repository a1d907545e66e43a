#pragma once

#include "app/Timer.h"

#include <cstdint>

// Frames per second averaged over the last eight frame times.
class FrameRateCounter : public Timer {
  public:
    static constexpr int32_t kWindow = 8;

    // Valid entries in samples, 0..kWindow.
    int32_t sampleCount;
    // Frame times in milliseconds, oldest first.
    int32_t samples[kWindow];

    // Starts timing the first frame now.
    FrameRateCounter();

    // Records the time since the previous call (or construction) as one frame
    // and returns the mean rate over the window. Frames that all fall within
    // one tick give positive infinity.
    float Update();
};
