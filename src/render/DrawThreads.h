#pragma once

#include "core/WorkerPool.h"

#include <cstdint>

// The engine setting for how many threads draw a frame: RenderList::Draw
// splits the target into that many horizontal bands, one per thread, and
// every band draws every polygon in draw order clipped to its rows, so the
// picture is the same as one thread's. The threads are started on the first
// draw after the setting changes and then kept.
class DrawThreads {
  public:
    // 0 (the default) means one thread per processor core; 1 draws on the
    // calling thread alone.
    static void Set(int32_t count);
    static int32_t Get() { return requested; }
    // The team, started with the current setting if it is not already.
    static WorkerPool& Pool();

  private:
    static int32_t requested;
    static WorkerPool pool;
};
