#include "app/WalkSceneSteps.h"

#include "app/App.h"
#include "app/WalkScene.h"
#include "display/Display.h"

#include <memory>

namespace {

// Made afresh by every set-up, so a second run starts from the beginning.
std::unique_ptr<WalkScene>& Walk() {
    static std::unique_ptr<WalkScene> walk;
    return walk;
}

} // namespace

void SetUpWalkScene(App& app) {
    Walk() = std::make_unique<WalkScene>();
    Walk()->SetUp(app.options.frameLimit > 0, app.options.perspective);
}

void ReadWalkToggles(App&) {
    if (Walk())
        Walk()->ReadToggles();
}

void DrawWalkScene(App& app) {
    if (Walk())
        Walk()->Render(Display::backBuffer, app.frameRate);
}
