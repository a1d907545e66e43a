#pragma once

#include <cstdint>

// The process-wide depth buffer: one unsigned 16.16 camera-space depth per
// pixel, 0xFFFFFFFF meaning nothing drawn yet. It counts as present while
// `buffer` is non-null.
class ZBuffer {
  public:
    static constexpr uint32_t kFar = 0xFFFFFFFF;

    uint32_t* buffer = nullptr;
    int32_t width = 0;
    int32_t height = 0;

    ZBuffer() = default;
    ZBuffer(const ZBuffer&) = delete;
    ZBuffer& operator=(const ZBuffer&) = delete;
    ~ZBuffer() { Destroy(); }

    // Frees any previous buffer, then allocates width x height entries with
    // undefined contents. False (and no buffer) for a size that is not
    // positive or when memory runs out.
    bool Create(int32_t width, int32_t height);
    // Sets every entry to kFar; nothing happens while there is no buffer.
    void Clear() { ClearRows(0, height); }
    // The same for rows first ... end - 1 (cut to the buffer), so that
    // threads can clear bands of it side by side.
    void ClearRows(int32_t first, int32_t end);
    // Back to the state at program start: no buffer, size 0.
    void Destroy();
};

extern ZBuffer zBuffer;
