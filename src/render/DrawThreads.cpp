/*
 * Keeps the requested draw-thread count and one shared worker pool, starting the pool again on the
 * next Pool call whenever its size no longer matches the request.
 */
#include "render/DrawThreads.h"

int32_t DrawThreads::requested = 0;
WorkerPool DrawThreads::pool;

void DrawThreads::Set(int32_t count) {
    requested = count < 0 ? 0 : count;
}

WorkerPool& DrawThreads::Pool() {
    static const int32_t cores = WorkerPool::Cores();
    const int32_t wanted = requested > 0 ? requested : cores;
    if (pool.Members() != wanted)
        pool.Start(wanted);
    return pool;
}

void DrawThreads::SplitRows(int32_t rows, const platform::RowCopy& copy) {
    ForEachBand(rows, [&copy](int32_t first, int32_t end) { copy.Rows(first, end); });
}
