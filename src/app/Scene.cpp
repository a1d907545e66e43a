/*
 * Holds the fixed table of named scenes and finds scenes in it by index, by name, or as the
 * default, which is the first row.
 */
#include "app/Scene.h"

#include "app/SampleSceneSteps.h"
#include "app/SoundScene.h"
#include "app/SpriteDemo.h"
#include "app/WalkSceneSteps.h"

#include <cstring>
#include <iterator>

namespace {

// To add a scene, add a row here; the command line and --help pick it up.
const Scene kScenes[] = {
    {"sample", "the sample application (the default)", SetUpGlobeScene, ReadSampleToggles,
     DrawSampleScene},
    {"spin", "two copies of test.myf spinning side by side", SetUpSpinScene, ReadSampleToggles,
     DrawSampleScene},
    {"walk",
     "walk through textured rooms (arrows or W/A/S/D, the mouse looks);\n"
     "                                   with --frames N a fixed route",
     SetUpWalkScene, ReadWalkToggles, DrawWalkScene},
    {"sound", "music in the background, a sound effect on Space and the arrow keys",
     SoundScene::SetUp, SoundScene::Toggles, SoundScene::Draw},
    {"sprites", "2D demo: animated sprites, collisions, bitmap-font text", SetUpSpriteDemo, nullptr,
     DrawSpriteDemo},
};

} // namespace

int32_t SceneCount() {
    return int32_t(std::size(kScenes));
}

const Scene& SceneAt(int32_t index) {
    // No bounds check: the index must lie in 0..SceneCount()-1.
    return kScenes[index];
}

const Scene& DefaultScene() {
    // Row 0 is the default, so moving rows changes which scene runs when none is named.
    return kScenes[0];
}

const Scene* FindScene(const char* name) {
    // A null name finds nothing, and names must match exactly, case included.
    for (const Scene& scene : kScenes)
        if (name && std::strcmp(scene.name, name) == 0)
            return &scene;
    return nullptr;
}
