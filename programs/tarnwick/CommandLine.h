#pragma once

#include "app/App.h"
#include "scenes/SceneTable.h"

#include <cstdint>
#include <cstdio>

// The program's options. None changes what the sample does; each only adds:
// a run with no display, a frame count, a screenshot, and so on.
struct CommandLine {
    // The App's options; the program sets `app.scene` to the scene it makes.
    AppOptions app;
    const SceneEntry* scene = &DefaultScene();
    // Model file for the scene instead of its own; null keeps the scene's.
    const char* model = nullptr;
    // Start the scene with perspective-correct texturing.
    bool perspective = false;
    bool headless = false;
    // Desktop depth a headless run pretends to have; 0 keeps the default.
    int32_t depth = 0;
    const char* screenshot = nullptr;
    bool help = false;
    bool version = false;
    // --no-fit: show --model's file in its own coordinates in the sample
    // scene instead of the viewer.
    bool noFit = false;
};

// Parses argv[1..argc-1]. False for an unknown option, a missing or bad
// value, a screenshot name that cannot be written (not ending in .png, a
// folder, in a folder that does not exist) or a stray argument, with the
// reason in `error`.
bool ParseCommandLine(int argc, const char* const* argv, CommandLine& out, char* error,
                      size_t errorSize);
void PrintUsage(std::FILE* stream);
