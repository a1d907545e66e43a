#pragma once

#include "core/String.h"

struct ImportedModel;
struct ModelLoadReport;

using ImportFunction = bool (*)(const String& fileName, ImportedModel& model,
                                ModelLoadReport& report);

// Runs `import` in a child process and takes back what it read, so that a
// reader that crashes or never finishes on a damaged file (the import
// library's have both done so) fails the load instead of ending or stalling
// the program. A child that dies or runs past its time (a minute, and a second
// more per megabyte of the file) fails with that reason.
bool ImportInChild(ImportFunction import, const String& fileName, ImportedModel& model,
                   ModelLoadReport& report);

// Whether ImportModel runs the library in a child process; on by default.
// Fuzzing turns it off, so coverage and faults are seen in the one process.
extern bool importInChildProcess;
