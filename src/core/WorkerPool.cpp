#include "core/WorkerPool.h"

#include <sched.h>

int32_t WorkerPool::Cores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? int32_t(n) : 1;
}

void WorkerPool::Start(int32_t count) {
    Stop();
    members = count > 0 ? count : Cores();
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
    std::lock_guard<std::mutex> lock(mutex);
    stopping = false;
    members = 0;
    generation = 0; // the next team's threads start from job 0
}

void WorkerPool::Run(Job newJob, void* newContext) {
    if (members == 0)
        Start(0);
    if (threads.empty()) {
        newJob(newContext, 0, 1);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        job = newJob;
        context = newContext;
        pending = members - 1;
        ++generation;
    }
    wake.notify_all();
    newJob(newContext, 0, members);
    std::unique_lock<std::mutex> lock(mutex);
    allDone.wait(lock, [this] { return pending == 0; });
}

void WorkerPool::Work(int32_t part) {
    uint64_t seen = 0;
    for (;;) {
        Job current;
        void* currentContext;
        int32_t parts;
        {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [&] { return stopping || generation != seen; });
            if (stopping)
                return;
            seen = generation;
            current = job;
            currentContext = context;
            parts = members;
        }
        current(currentContext, part, parts);
        bool last;
        {
            std::lock_guard<std::mutex> lock(mutex);
            last = --pending == 0;
        }
        if (last)
            allDone.notify_one();
    }
}
