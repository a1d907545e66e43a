#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

// A fixed team of threads that runs one job at a time, split into as many
// parts as the team has members; the calling thread is a member and takes
// part 0. Threads are started by Start (or the first Run) and live until the
// next Start or the pool's end, so running a job creates nothing and
// allocates nothing. A frame hands out several short jobs with a little
// serial work between them, and waking a sleeping thread can take longer
// than such a job: so a member that has finished waits for the next job (and
// the caller for the last part) spinning for a short while before it sleeps,
// unless the team has more members than the process has cores.
class WorkerPool {
  public:
    // A job: called once per part with (context, part, parts).
    using Job = void (*)(void* context, int32_t part, int32_t parts);

    WorkerPool() = default;
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    ~WorkerPool() { Stop(); }

    // Makes the team `members` strong (0: one per processor core, at least
    // one), stopping the threads of an earlier team first.
    void Start(int32_t members);
    // Members of the current team; 0 before the first Start.
    int32_t Members() const { return members; }
    // Runs the job on every part and returns when all parts are done. Jobs
    // must not call Run on the same pool.
    void Run(Job job, void* context);
    // Calls f(part, parts) on every part.
    template <class F> void RunEach(F& f) {
        Run([](void* c, int32_t part, int32_t parts) { (*static_cast<F*>(c))(part, parts); }, &f);
    }
    // Joins every thread; a later Run runs all on the calling thread.
    void Stop();

    // Processor cores this process may use (at least 1).
    static int32_t Cores();

  private:
    void Work(int32_t part);
    // Waits until ready() holds: spinning for a short while when the team
    // fits the cores, then asleep on `signal`.
    template <class Ready> void Await(std::condition_variable& signal, Ready ready);

    std::vector<std::thread> threads;
    int32_t members = 0;
    bool spin = false; // the team fits the cores

    std::mutex mutex;
    std::condition_variable wake;    // a new job, or the end
    std::condition_variable allDone; // the last part of a job finished
    // Written by Run before the generation that publishes them.
    Job job = nullptr;
    void* context = nullptr;
    std::atomic<uint64_t> generation{0}; // counts jobs handed out
    std::atomic<int32_t> pending{0};     // parts of the current job still running elsewhere
    std::atomic<bool> stopping{false};
};
