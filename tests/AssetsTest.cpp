#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<char> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> FileNames(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Anyone who runs tools/make-assets gets the committed files byte for byte:
// nothing random (dither, seeds) or dated may slip into them.
TEST(Assets, RemakingThemGivesTheCommittedBytes) {
    const std::filesystem::path committed = std::filesystem::path(TARNWICK_SOURCE_DIR) / "assets";
    TempDir made;
    std::string command = std::string(TARNWICK_SOURCE_DIR) + "/tools/make-assets '" +
                          made.path.string() + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // The folder may hold more (a run of the sample from there writes its log).
    const std::set<std::string> names = FileNames(made.path);
    EXPECT_EQ(names.count("blip.wav"), 1u);
    for (const std::string& name : names) {
        ASSERT_TRUE(std::filesystem::exists(committed / name)) << name << " is not committed";
        EXPECT_TRUE(ReadBytes(made.path / name) == ReadBytes(committed / name)) << name;
    }
}

} // namespace
