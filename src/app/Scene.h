#pragma once

class App;

// What an application runs inside the App's frame: set-up at the end of
// start-up, then two steps in every frame. A scene object keeps its own
// state; the App only points at the scene it runs (AppOptions::scene), so
// the application makes the scene before the App and releases it after.
// Each step does nothing unless the scene overrides it.
class Scene {
  public:
    virtual ~Scene() = default;

    // After every platform service has started.
    virtual void SetUp(App&) {}
    // Before the back buffer is cleared: keys that switch things on and off.
    virtual void Toggles(App&) {}
    // After the clear, before the frame is presented.
    virtual void Draw(App&) {}
};
