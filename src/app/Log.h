#pragma once

#include "core/String.h"

#include <ctime>
#include <fstream>

// The run's log: construction truncates the file and writes the start banner
// and the local start time. If the file cannot be opened the writes do
// nothing and the program runs on.
class Log {
  public:
    // The program's log file, in the current directory.
    static constexpr const char* kFileName = "game.log";

    std::ofstream file;

    explicit Log(const String& fileName = String(kFileName),
                 std::time_t startTime = std::time(nullptr));
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // Adds one line to the newest open log (the program's own); nothing when
    // there is none.
    static void Write(const char* line);

  private:
    static Log* newest;
    Log* previous = nullptr;
};
