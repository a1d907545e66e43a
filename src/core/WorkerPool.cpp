/*
 * Runs one job split into parts across a team of threads. The calling thread does part 0, and
 * members - 1 threads do parts 1 and up. Run publishes the job and context, bumps generation to
 * wake the team, does its own part and then waits until pending reaches zero. Every wait goes
 * through Await, which spins briefly and then sleeps on a condition variable under the shared
 * mutex. Run starts a team sized to the available cores when none exists.
 */
#include "core/WorkerPool.h"

#include <chrono>

#include <sched.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

// Long enough to span the serial work between the jobs of one frame (the
// geometry, the frame-rate text, reading input), short enough that an idle
// team soon sleeps.
constexpr std::chrono::microseconds kSpinTime{100};

void Relax() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

} // namespace

int32_t WorkerPool::Cores() {
    cpu_set_t set;
    // The affinity mask is preferred, so a process limited to some cores counts only those.
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? int32_t(n) : 1;
}

void WorkerPool::Start(int32_t count) {
    Stop();
    members = count > 0 ? count : Cores();
    // Spinning is enabled only when each member can have a core of its own.
    spin = members <= Cores();
    threads.reserve(size_t(members - 1));
    for (int32_t part = 1; part < members; ++part)
        threads.emplace_back([this, part] { Work(part); });
}

void WorkerPool::Stop() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& t : threads)
        t.join();
    threads.clear();
    stopping = false;
    members = 0;
    generation = 0; // the next team's threads start from job 0
}

template <class Ready> void WorkerPool::Await(std::condition_variable& signal, Ready ready) {
    if (spin) {
        const auto end = std::chrono::steady_clock::now() + kSpinTime;
        for (uint32_t i = 1; !ready(); ++i) {
            Relax();
            // The clock is read only every 64 turns.
            if (i % 64 == 0 && std::chrono::steady_clock::now() >= end)
                break;
        }
    }
    // Checked once more so a ready condition never takes the lock.
    if (ready())
        return;
    std::unique_lock<std::mutex> lock(mutex);
    signal.wait(lock, ready);
}

void WorkerPool::Run(Job newJob, void* newContext) {
    if (members == 0)
        Start(0);
    // A one-member team runs the job inline as part 0 of 1.
    if (threads.empty()) {
        newJob(newContext, 0, 1);
        return;
    }
    job = newJob;
    context = newContext;
    // pending is set before the release increment of generation, so a member that sees the new
    // generation also sees the job, the context and pending.
    pending.store(members - 1, std::memory_order_relaxed);
    {
        // Under the lock, so a member between its last look and its sleep
        // cannot miss the news.
        std::lock_guard<std::mutex> lock(mutex);
        generation.fetch_add(1, std::memory_order_release);
    }
    wake.notify_all();
    newJob(newContext, 0, members);
    Await(allDone, [this] { return pending.load(std::memory_order_acquire) == 0; });
}

void WorkerPool::Work(int32_t part) {
    uint64_t seen = 0;
    for (;;) {
        Await(wake, [&] {
            return stopping.load(std::memory_order_acquire) ||
                   generation.load(std::memory_order_acquire) != seen;
        });
        if (stopping.load(std::memory_order_acquire))
            return;
        // Recorded so the same generation is never run twice by this member.
        seen = generation.load(std::memory_order_acquire);
        job(context, part, members);
        // Only the last member to finish sees 1, and it notifies under the lock so the waiting
        // caller cannot miss it.
        if (pending.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            std::lock_guard<std::mutex> lock(mutex);
            allDone.notify_one();
        }
    }
}
