#include "CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

bool Parse(std::vector<const char*> arguments, CommandLine& out, std::string* error = nullptr) {
    arguments.insert(arguments.begin(), "tarnwick");
    char text[256] = "";
    bool ok = ParseCommandLine(int(arguments.size()), arguments.data(), out, text, sizeof text);
    if (error)
        *error = text;
    return ok;
}

TEST(CommandLineTest, NoArgumentsIsExactlyTheSample) {
    CommandLine options;
    ASSERT_TRUE(Parse({}, options));
    EXPECT_FALSE(options.headless);
    EXPECT_TRUE(options.app.windowed);
    EXPECT_EQ(options.app.frameLimit, 0);
    EXPECT_EQ(options.scene, &DefaultScene());
    EXPECT_EQ(options.screenshot, nullptr);
    EXPECT_EQ(options.depth, 0);
    EXPECT_EQ(options.model, nullptr);
    EXPECT_FALSE(options.perspective);
    EXPECT_FALSE(options.help);
}

TEST(CommandLineTest, OptionsAddUp) {
    CommandLine options;
    ASSERT_TRUE(Parse({"--headless", "--frames", "100", "--screenshot", "out.png", "--depth", "16",
                       "--fullscreen", "--scene", "walk", "--model", "cube.plg", "--perspective"},
                      options));
    EXPECT_TRUE(options.headless);
    EXPECT_FALSE(options.app.windowed);
    EXPECT_EQ(options.app.frameLimit, 100);
    EXPECT_STREQ(options.screenshot, "out.png");
    EXPECT_EQ(options.depth, 16);
    EXPECT_EQ(options.scene, FindScene("walk"));
    EXPECT_STREQ(options.model, "cube.plg");
    EXPECT_TRUE(options.perspective);
    ASSERT_TRUE(Parse({"--help"}, options));
    EXPECT_TRUE(options.help);
}

TEST(CommandLineTest, BadArgumentsAreRefusedWithAReason) {
    struct Case {
        std::vector<const char*> arguments;
        const char* reason;
    };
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
        {{"--model"}, "--model needs a value"},
        {{"--model", ""}, "file name"},
        {{"--scene", "nowhere"}, "unknown scene 'nowhere'"},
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

TEST(CommandLineTest, UsageListsEveryScene) {
    char* text = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&text, &size);
    ASSERT_NE(stream, nullptr);
    PrintUsage(stream);
    std::fclose(stream);
    std::string usage(text, size);
    std::free(text);
    for (int32_t i = 0; i < SceneCount(); ++i)
        EXPECT_NE(usage.find(SceneAt(i).name), std::string::npos) << SceneAt(i).name;
    EXPECT_NE(usage.find("--headless"), std::string::npos);
}

} // namespace
