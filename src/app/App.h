#pragma once

#include "app/FrameRateCounter.h"
#include "app/SampleScene.h"
#include "app/Scene.h"

#include <cstdint>

// How the program was asked to run; the defaults are the sample exactly.
struct AppOptions {
    const Scene* scene = &DefaultScene();
    bool windowed = true;
    // Stop after this many frames; 0 runs until the window asks to quit.
    int32_t frameLimit = 0;
    // Model file for the scene instead of its own; null keeps the scene's.
    const char* model = nullptr;
    // Start with perspective-correct texturing (P switches it in the scenes
    // that draw textures in 3D).
    bool perspective = false;
};

// The sample application: brings the platform up, runs frames until the
// window asks to quit, and keeps the program's exit code.
class App {
  public:
    // The scene comes first and the frame-rate counter after it, so the
    // counter is released first and starts timing when the App is made.
    SampleScene sampleScene;
    FrameRateCounter frameRate;
    int32_t exitCode = 0;
    AppOptions options;
    int32_t framesRun = 0;

    explicit App(const AppOptions& options = AppOptions()) : options(options) {}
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
