#pragma once

#include "app/FrameRateCounter.h"
#include "app/Scene.h"

#include <cstdint>

// How the application asks to run.
struct AppOptions {
    // The scene to set up and run in every frame, made and released by the
    // application; null runs frames that only clear and present.
    Scene* scene = nullptr;
    bool windowed = true;
    // Stop after this many frames; 0 runs until the window asks to quit.
    int32_t frameLimit = 0;
    // Threads that draw each frame (DrawThreads); 0 is one per processor core.
    int32_t threads = 0;
};

// The application shell: brings the platform up, runs the scene's frames
// until the window asks to quit, and keeps the program's exit code.
class App {
  public:
    // Starts timing when the App is made. The scene is made before the App
    // and released after it, so the counter is released first.
    FrameRateCounter frameRate;
    int32_t exitCode = 0;
    AppOptions options;
    int32_t framesRun = 0;

    // Opens the process's log (once per process): the run has started.
    explicit App(const AppOptions& options = AppOptions());
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Starts window, display, input, sound and music, then the scene. On the first failing
    // step it tells the user, sets a non-zero exit code and returns false;
    // no later step runs.
    bool Init();
    // Runs frames until the quit message, then OnExit.
    void Run();
    // One frame: poll, clear, the scene, present, Escape. Always true.
    bool Frame();
    void OnExit();
    // Whether a frame may be drawn now: the window is active and both display
    // surfaces exist and are not lost (a lost primary is restored first).
    static bool CanRender();

  private:
    bool Fail(const char* text);
};
