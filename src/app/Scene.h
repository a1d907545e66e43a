#pragma once

#include <cstdint>

class App;

// A scene the program can run: what it sets up at the end of start-up and
// what it does in each frame. A scene leaves out the steps it does not need
// (a null step is skipped).
struct Scene {
    const char* name;    // as given to --scene
    const char* summary; // one line for --help
    // A file the scene reads by its plain name: the program looks for the
    // folder that holds it when the current folder does not.
    const char* assetFile;
    void (*setUp)(App& app);
    // Before the back buffer is cleared: keys that switch things on and off.
    void (*toggles)(App& app);
    // After the clear, before the frame is presented.
    void (*draw)(App& app);
};

// The scenes --scene accepts, in the order --help lists them; the first is
// the one the program runs when no scene is named.
int32_t SceneCount();
const Scene& SceneAt(int32_t index);
const Scene& DefaultScene();
// Null when no scene has that name.
const Scene* FindScene(const char* name);
