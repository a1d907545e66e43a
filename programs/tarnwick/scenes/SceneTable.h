#pragma once

#include "app/Scene.h"

#include <cstdint>
#include <memory>

// What the command line asks of the scene it makes; each scene takes what
// applies to it and leaves the rest alone.
struct SceneSettings {
    // The file --model names, null for the scene's own model.
    const char* model = nullptr;
    // --perspective: start with perspective-correct texturing.
    bool perspective = false;
};

// One scene the program can run, as --scene names it.
struct SceneEntry {
    const char* name;    // as given to --scene
    const char* summary; // one line for --help
    std::unique_ptr<Scene> (*make)(const SceneSettings& settings);
    // A file the scene reads by its plain name: run from a folder without
    // it, the program looks for the folder that holds it. Null: the scene
    // runs in the current folder.
    const char* assetFile = nullptr;
    // --model's file takes the place of assetFile: given one, the scene reads
    // nothing by plain name and runs in the current folder, where a model
    // file's texture names may point (a .myf names them from there).
    bool modelReplacesAsset = false;
};

// The scenes --scene accepts, in the order --help lists them; the first is
// the one the program runs when no scene is named.
int32_t SceneCount();
const SceneEntry& SceneAt(int32_t index);
const SceneEntry& DefaultScene();
// Null when no scene has that name.
const SceneEntry* FindScene(const char* name);
