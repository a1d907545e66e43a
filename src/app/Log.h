#pragma once

#include "core/String.h"

#include <ctime>
#include <fstream>

// The run's log: opening truncates the file and writes the start banner and
// the local start time. If the file cannot be opened the writes do nothing
// and the program runs on.
class Log {
  public:
    // The program's log file, in the current directory.
    static constexpr const char* kFileName = "game.log";

    // The process's log. It is made with the other process-wide objects but
    // opens its file only when a run starts (the App is made), so a program
    // that only shows its usage or refuses its command line leaves the
    // folder as it was.
    static Log process;

    std::ofstream file;

    // Opens nothing yet.
    Log() = default;
    // Opens `fileName` at once.
    explicit Log(const String& fileName, std::time_t startTime = std::time(nullptr));

    // Truncates the file and writes the banner. A log that is open already
    // stays as it is, so only the first run of a process starts the file.
    void Open(const String& fileName = String(kFileName),
              std::time_t startTime = std::time(nullptr));

    // Adds one line to the process's log once a run has opened it; nothing
    // before that.
    static void Write(const char* line);
};
