/*
 * Maps scene names from the command line to factories that build each scene from the parsed
 * settings. Rows of kScenes give the name, the help line, the factory and the asset file, and
 * their order is the order of listing; the first row is the default. The sample forms use both the
 * model and perspective settings, the walk uses only perspective, and sound and sprites ignore
 * both.
 */
#include "scenes/SceneTable.h"

#include "scenes/SampleScene.h"
#include "scenes/SoundScene.h"
#include "scenes/SpriteDemo.h"
#include "scenes/WalkScene.h"

#include <cstring>
#include <iterator>

namespace {

// A null settings.model lets SampleScene choose its form's default file.
std::unique_ptr<Scene> MakeSample(SceneKind kind, const SceneSettings& settings) {
    auto scene = std::make_unique<SampleScene>(kind, settings.model);
    scene->renderList.perspectiveTexturing = settings.perspective;
    return scene;
}

std::unique_ptr<Scene> MakeGlobe(const SceneSettings& settings) {
    return MakeSample(SceneKind::Globe, settings);
}

std::unique_ptr<Scene> MakeSpin(const SceneSettings& settings) {
    return MakeSample(SceneKind::Spin, settings);
}

// The walk takes only the perspective switch; --model does not reach it.
std::unique_ptr<Scene> MakeWalk(const SceneSettings& settings) {
    return std::make_unique<WalkScene>(settings.perspective);
}

// Settings are ignored; the scene reads its own fixed files.
std::unique_ptr<Scene> MakeSound(const SceneSettings&) {
    return std::make_unique<SoundScene>();
}

std::unique_ptr<Scene> MakeSprites(const SceneSettings&) {
    return std::make_unique<SpriteDemo>();
}

// To add a scene, add a row here; the command line and --help pick it up.
const SceneEntry kScenes[] = {
    {"sample", "the sample application (the default)", MakeGlobe, "earth.myf", true},
    {"spin", "two copies of test.myf spinning side by side", MakeSpin, "test.myf", true},
    {"walk",
     "walk through textured rooms (arrows or W/A/S/D, the mouse looks);\n"
     "                                   with --frames N a fixed route",
     MakeWalk, "walk.myf"},
    {"sound", "music in the background, a sound effect on Space and the arrow keys", MakeSound,
     "theme.mid"},
    {"sprites", "2D demo: animated sprites, collisions, bitmap-font text", MakeSprites, "coin.gif"},
};

} // namespace

int32_t SceneCount() {
    return int32_t(std::size(kScenes));
}

// No bounds check: index must lie in 0 to SceneCount() - 1.
const SceneEntry& SceneAt(int32_t index) {
    return kScenes[index];
}

// The "sample" row, the globe form.
const SceneEntry& DefaultScene() {
    return kScenes[0];
}

// Exact, case-sensitive match; a null name matches nothing, and with duplicate names the first row
// wins.
const SceneEntry* FindScene(const char* name) {
    for (const SceneEntry& scene : kScenes)
        if (name && std::strcmp(scene.name, name) == 0)
            return &scene;
    return nullptr;
}
