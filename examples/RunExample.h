#pragma once

// How the examples start, so that each file shows only its own program.
//   example                           a window, until Escape or the close button
//   example --headless FRAMES OUT.png FRAMES frames with no window and no sound
//                                     device, then the last frame written to OUT.png
// Run them from a folder that holds the engine's assets (assets/ in the
// source tree, share/tarnwick when installed): they read files by plain name.

#include <tarnwick.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

struct ExampleRun {
    AppOptions options;
    const char* screenshot = nullptr;
    bool understood = true;

    ExampleRun(Scene& scene, int argc, char** argv) {
        options.scene = &scene;
        if (argc == 4 && std::strcmp(argv[1], "--headless") == 0 && std::atoi(argv[2]) > 0) {
            UseHeadless(); // chosen before the App starts
            options.frameLimit = std::atoi(argv[2]);
            screenshot = argv[3];
        } else if (argc != 1) {
            std::fprintf(stderr, "usage: %s [--headless FRAMES OUT.png]\n", argv[0]);
            understood = false;
        }
    }

    // The program's exit code once the App has ended: the App's own, or 1
    // when the screenshot cannot be written.
    int Finish(int appExitCode) const {
        if (appExitCode == 0 && screenshot && !SaveScreenshot(Display::primary, screenshot)) {
            std::fprintf(stderr, "could not write %s\n", screenshot);
            return 1;
        }
        return appExitCode;
    }
};

// Starts the App with the scene, runs it to the end and finishes the run.
inline int RunExample(Scene& scene, int argc, char** argv) {
    ExampleRun run(scene, argc, argv);
    if (!run.understood)
        return 2;
    App app(run.options);
    if (app.Init())
        app.Run();
    return run.Finish(app.exitCode);
}
