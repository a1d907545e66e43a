#pragma once

#include "core/WorkerPool.h"
#include "platform/RowSplit.h"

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
    // The threads a frame is drawn with (1 with the setting 1).
    static int32_t Threads() { return requested == 1 ? 1 : Pool().Members(); }
    // Calls job(part, parts) once for every part, one per thread (all on
    // the calling thread when the setting is 1), and returns when all are
    // done.
    template <class Job> static void ForEachPart(Job&& job) {
        if (requested == 1) {
            job(0, 1);
            return;
        }
        Pool().RunEach(job);
    }
    // Calls band(first, end) for even bands of rows 0 ... rows - 1 that
    // together cover them once, one per part.
    template <class Band> static void ForEachBand(int32_t rows, Band&& band) {
        ForEachPart([&](int32_t index, int32_t parts) {
            band(int32_t(int64_t(rows) * index / parts),
                 int32_t(int64_t(rows) * (index + 1) / parts));
        });
    }

    // ForEachBand as a platform::RowSplit, for Display::Present: each thread
    // copies the rows it has just drawn, from its own cache.
    static void SplitRows(int32_t rows, const platform::RowCopy& copy);

  private:
    static int32_t requested;
    static WorkerPool pool;
};
