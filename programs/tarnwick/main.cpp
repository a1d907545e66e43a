#include "AssetFolder.h"
#include "CommandLine.h"

#include "app/App.h"
#include "app/BackendChoice.h"
#include "app/Log.h"
#include "display/Display.h"
#include "display/Screenshot.h"
#include "scenes/ModelViewer.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Run from a folder that does not hold the scene's files, the program changes
// into the folder that does. The files the user names (--model, --screenshot)
// are resolved against the folder the user started in before that, and the
// log stays there too. A model that takes the place of the scene's own file
// leaves the scene nothing to look for: the folder stays.
void EnterAssetFolder(CommandLine& options, std::string& model, std::string& screenshot) {
    if (options.model)
        model = AbsolutePath(options.model);
    if (options.screenshot)
        screenshot = AbsolutePath(options.screenshot);
    const SceneEntry& scene = *options.scene;
    const char* assetFile = options.model && scene.modelReplacesAsset ? nullptr : scene.assetFile;
    std::string folder =
        FindAssetFolder(assetFile, {RunningProgramFolder(), TARNWICK_ASSETS_FROM_PROGRAM});
    if (folder.empty())
        return;
    // The run's log belongs where the user started it, not among the assets.
    Log::process.Open();
    if (chdir(folder.c_str()) != 0) {
        std::fprintf(stderr, "tarnwick: could not enter the asset folder '%s'\n", folder.c_str());
        return;
    }
    if (options.model)
        options.model = model.c_str();
    if (options.screenshot)
        options.screenshot = screenshot.c_str();
}

} // namespace

// Exit codes: the application's own (0 after a normal quit), 1 when start-up,
// the model or the screenshot fails, 2 for a command line that cannot be
// understood.
int main(int argc, char** argv) {
    CommandLine options;
    char error[256];
    if (!ParseCommandLine(argc, argv, options, error, sizeof error)) {
        std::fprintf(stderr, "tarnwick: %s\n\n", error);
        PrintUsage(stderr);
        return 2;
    }
    if (options.help) {
        PrintUsage(stdout);
        return 0;
    }
    if (options.version) {
        std::printf("tarnwick %s\n", TARNWICK_VERSION);
        return 0;
    }
    // A model that cannot be shown ends the program before any window opens.
    if (options.model && !CheckModelFile(options.model, stderr))
        return 1;
    std::string model, screenshot;
    EnterAssetFolder(options, model, screenshot);
    if (options.headless)
        UseHeadless(options.depth != 0 ? options.depth : 32);

    // Made before the App and released after it: the App only runs the scene.
    std::unique_ptr<Scene> scene = options.scene->make({options.model, options.perspective});
    options.app.scene = scene.get();
    int exitCode = 1;
    {
        App app(options.app);
        if (app.Init())
            app.Run();
        exitCode = app.exitCode;
    }
    if (exitCode == 0 && options.screenshot &&
        !SaveScreenshot(Display::primary, options.screenshot)) {
        std::fprintf(stderr, "tarnwick: could not write the screenshot '%s'\n", options.screenshot);
        exitCode = 1;
    }
    return exitCode;
}
