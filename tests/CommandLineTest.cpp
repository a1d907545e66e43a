/*
 * Drives ParseCommandLine with argument lists and checks both the CommandLine it fills and the
 * error text it writes. Parse puts a program name in front, as a real argv has, and copies the
 * error buffer out after the call. The tests cover the defaults, options that combine, how --model
 * chooses a scene, refused arguments and their messages, screenshot paths checked against a real
 * temporary folder, and the usage text.
 */
#include "CommandLine.h"
#include "scenes/ModelViewer.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// arguments is taken by value, so inserting the program name leaves the caller's list alone; the
// buffer starts empty, so error stays empty if the parser writes nothing into it.
bool Parse(std::vector<const char*> arguments, CommandLine& out, std::string* error = nullptr) {
    arguments.insert(arguments.begin(), "tarnwick");
    char text[256] = "";
    bool ok = ParseCommandLine(int(arguments.size()), arguments.data(), out, text, sizeof text);
    if (error)
        *error = text;
    return ok;
}

// Without arguments the sample scene runs windowed, with no frame limit, no screenshot and no
// model.
TEST(CommandLineTest, NoArgumentsIsExactlyTheSample) {
    CommandLine options;
    ASSERT_TRUE(Parse({}, options));
    EXPECT_FALSE(options.headless);
    EXPECT_TRUE(options.app.windowed);
    EXPECT_EQ(options.app.frameLimit, 0);
    // Scenes are compared by address, so DefaultScene must return the same entry on each call.
    EXPECT_EQ(options.scene, &DefaultScene());
    EXPECT_EQ(options.screenshot, nullptr);
    EXPECT_EQ(options.depth, 0);
    EXPECT_EQ(options.model, nullptr);
    EXPECT_FALSE(options.perspective);
    EXPECT_EQ(options.app.threads, 0) << "one per core";
    EXPECT_FALSE(options.help);
    EXPECT_FALSE(options.version);
}

TEST(CommandLineTest, OptionsAddUp) {
    CommandLine options;
    ASSERT_TRUE(Parse({"--headless", "--frames", "100", "--screenshot", "out.png", "--depth", "16",
                       "--fullscreen", "--scene", "walk", "--model", "cube.plg", "--threads", "3",
                       "--perspective"},
                      options));
    EXPECT_TRUE(options.headless);
    EXPECT_FALSE(options.app.windowed);
    EXPECT_EQ(options.app.frameLimit, 100);
    EXPECT_STREQ(options.screenshot, "out.png");
    EXPECT_EQ(options.depth, 16);
    EXPECT_EQ(options.scene, FindScene("walk"));
    EXPECT_STREQ(options.model, "cube.plg");
    EXPECT_TRUE(options.perspective);
    EXPECT_EQ(options.app.threads, 3);
    // Parsing again into the same options still sets help and version.
    ASSERT_TRUE(Parse({"--help"}, options));
    EXPECT_TRUE(options.help);
    ASSERT_TRUE(Parse({"--version"}, options));
    EXPECT_TRUE(options.version);
}

// --model alone runs the viewer; --no-fit keeps the sample scene with the
// model in its own coordinates; a named scene shows the model its own way.
TEST(CommandLineTest, ModelRunsTheViewerUnlessToldOtherwise) {
    // The order of --no-fit and --model does not matter, and naming the sample scene explicitly
    // still switches to the viewer, just as naming no scene does.
    struct Case {
        std::vector<const char*> arguments;
        const SceneEntry* scene;
    } cases[] = {
        {{"--model", "cube.obj"}, &ModelViewerScene()},
        {{"--model", "cube.obj", "--no-fit"}, &DefaultScene()},
        {{"--no-fit", "--model", "cube.obj"}, &DefaultScene()},
        {{"--scene", "spin", "--model", "cube.obj"}, FindScene("spin")},
        {{"--scene", "sample", "--model", "cube.obj"}, &ModelViewerScene()},
    };
    for (const Case& c : cases) {
        CommandLine options;
        ASSERT_TRUE(Parse(c.arguments, options)) << c.arguments[0];
        // Every case has at least three arguments, so c.arguments[2] exists.
        EXPECT_EQ(options.scene, c.scene) << c.arguments[0] << " " << c.arguments[2];
        EXPECT_STREQ(options.model, "cube.obj");
    }
}

TEST(CommandLineTest, BadArgumentsAreRefusedWithAReason) {
    struct Case {
        std::vector<const char*> arguments;
        const char* reason;
    };
    // Each reason is a fragment that must occur in the error. --frames needs a positive whole
    // number that fits, so 0, -3, 12x and 99999999999 all fail. --depth is taken only with
    // --headless and only as 15, 16, 24 or 32, and --threads must be 1 to 64. A screenshot needs a
    // name before .png, and its folder must exist.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "positive"},
        {{"--frames", "-3"}, "positive"},
        {{"--frames", "12x"}, "positive"},
        {{"--frames", "99999999999"}, "positive"},
        {{"--headless", "--depth", "8"}, "15, 16, 24 or 32"},
        {{"--headless", "--depth", "20"}, "15, 16, 24 or 32"},
        {{"--depth", "16"}, "--headless"},
        {{"--screenshot", ""}, "file name"},
        {{"--screenshot", "frame.bmp"}, "ending in .png, not 'frame.bmp'"},
        {{"--screenshot", "frame"}, "ending in .png"},
        {{"--screenshot", ".png"}, "ending in .png"},
        {{"--screenshot", "frame.png/"}, "ending in .png"},
        {{"--screenshot", "/no-such-folder/frame.png"}, "that folder does not exist"},
        {{"--screenshot", "no-such-folder/frame.png"}, "that folder does not exist"},
        {{"--screenshot", "/"}, "ending in .png"},
        {{"--model"}, "--model needs a value"},
        {{"--model", ""}, "file name"},
        {{"--no-fit"}, "--no-fit goes with --model"},
        {{"--scene", "nowhere"}, "unknown scene 'nowhere'"},
        {{"--threads"}, "--threads needs a value"},
        {{"--threads", "0"}, "1 to 64"},
        {{"--threads", "65"}, "1 to 64"},
        {{"--threads", "two"}, "1 to 64"},
        {{"--verbose"}, "unknown argument '--verbose'"},
        {{"earth.myf"}, "unknown argument 'earth.myf'"},
    };
    for (const Case& c : cases) {
        CommandLine options;
        std::string error;
        EXPECT_FALSE(Parse(c.arguments, options, &error)) << c.arguments[0];
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(CommandLineTest, ScreenshotNamesAreCheckedBeforeTheRun) {
    TempDir dir;
    // shots.png is a folder whose name ends in .png, shots gives a nested path a real folder, and
    // old.png is an existing file, which is accepted.
    std::filesystem::create_directory(dir.File("shots.png"));
    std::filesystem::create_directory(dir.File("shots"));
    std::ofstream(dir.File("old.png")) << "an earlier frame";
    struct Case {
        std::string name;
        const char* reason; // null: accepted
    } cases[] = {
        {dir.File("frame.png"), nullptr},
        {dir.File("FRAME.PNG"), nullptr},
        {dir.File("old.png"), nullptr}, // replaced at the end of the run
        {dir.File("shots/frame.png"), nullptr},
        {"/frame.png", nullptr},
        {dir.File("shots.png"), "is a folder"},
        {dir.File("nowhere/frame.png"), "that folder does not exist"},
        {dir.File("old.png/frame.png"), "that folder does not exist"},
    };
    for (const Case& c : cases) {
        CommandLine options;
        std::string error;
        // --headless is included so that only the screenshot name decides the outcome.
        bool accepted = Parse({"--headless", "--screenshot", c.name.c_str()}, options, &error);
        EXPECT_EQ(accepted, c.reason == nullptr) << c.name << ": " << error;
        if (c.reason) {
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
            // A refused name must appear in the message so that the user can see which path was
            // wrong.
            EXPECT_NE(error.find(c.name), std::string::npos) << "the error names the file";
        } else {
            // An accepted name is kept as given; the comparison is by contents.
            EXPECT_EQ(options.screenshot, c.name);
        }
    }
    // Parsing only checks the path, and no file is created until the run writes its frame.
    EXPECT_FALSE(std::filesystem::exists(dir.File("frame.png"))) << "nothing written yet";
}

TEST(CommandLineTest, UsageListsEveryScene) {
    char* text = nullptr;
    size_t size = 0;
    // open_memstream collects PrintUsage's output in a growing buffer; text and size are valid
    // only after fclose, and the buffer must be released with free.
    FILE* stream = open_memstream(&text, &size);
    ASSERT_NE(stream, nullptr);
    PrintUsage(stream);
    std::fclose(stream);
    std::string usage(text, size);
    std::free(text);
    // The name of every registered scene must appear in the usage text.
    for (int32_t i = 0; i < SceneCount(); ++i)
        EXPECT_NE(usage.find(SceneAt(i).name), std::string::npos) << SceneAt(i).name;
    EXPECT_NE(usage.find("--headless"), std::string::npos);
}

} // namespace
