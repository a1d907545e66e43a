#pragma once

#include "app/Scene.h"

#include <cstdint>
#include <memory>

// One scene the program can run, as --scene names it.
struct SceneEntry {
    const char* name;    // as given to --scene
    const char* summary; // one line for --help
    // Makes the scene; `model` is the file --model names, null for the
    // scene's own (scenes without a model leave it alone).
    std::unique_ptr<Scene> (*make)(const char* model);
};

// The scenes --scene accepts, in the order --help lists them; the first is
// the one the program runs when no scene is named.
int32_t SceneCount();
const SceneEntry& SceneAt(int32_t index);
const SceneEntry& DefaultScene();
// Null when no scene has that name.
const SceneEntry* FindScene(const char* name);
