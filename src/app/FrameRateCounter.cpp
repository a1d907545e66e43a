#include "app/FrameRateCounter.h"

FrameRateCounter::FrameRateCounter() : sampleCount(0), samples{} {
    Restart();
}

float FrameRateCounter::Update() {
    if (sampleCount == kWindow) {
        for (int32_t i = 1; i < kWindow; ++i)
            samples[i - 1] = samples[i];
        sampleCount = kWindow - 1;
    }
    samples[sampleCount++] = Elapsed();
    Restart();

    // 64 bits: eight frame times near the int32 limit cannot overflow the sum.
    int64_t total = 0;
    for (int32_t i = 0; i < sampleCount; ++i)
        total += samples[i];
    // IEEE division: a zero total gives +infinity, which is what gets shown.
    return static_cast<float>(static_cast<double>(sampleCount) / static_cast<double>(total) *
                              1000.0);
}
