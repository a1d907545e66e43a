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

// The folder's files, leaving out dot files such as .gitkeep.
std::set<std::string> FileNames(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name[0] != '.')
            names.insert(name);
    }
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
    ASSERT_EQ(FileNames(made.path), FileNames(committed));
    for (const std::string& name : FileNames(made.path))
        EXPECT_TRUE(ReadBytes(made.path / name) == ReadBytes(committed / name)) << name;
}

} // namespace
