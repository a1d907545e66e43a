/*
 * Tests how FindAssetFolder picks the folder that holds a named asset file and how the path
 * helpers behave. Each case builds a throwaway installation in a temporary directory, places the
 * file in some of the candidate folders, and compares the returned folder string. An empty result
 * means "stay in the current folder". A last check ties every scene row to a file in the source
 * tree's assets folder.
 */
#include "TempDir.h"

#include "AssetFolder.h"
#include "scenes/SceneTable.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>

namespace {

// The asset name every case searches for. Only files with this name in a candidate folder count.
constexpr const char* kAsset = "asset-folder-test.myf";

void Touch(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "x";
}

// An installation laid out as `cmake --install` lays it out: bin/ for the
// program, share/tarnwick/ for the assets.
struct Installation {
    TempDir root;
    // The search starts from the program folder, root/bin, and also tries the installed assets
    // path relative to it.
    AssetSearch search{(root.path / "bin").string(), "../share/tarnwick"};
    // Built the same unnormalised way as the search, so "bin/../share/tarnwick" matches the
    // returned string character for character.
    std::filesystem::path installed = root.path / "bin/../share/tarnwick";
};

TEST(AssetFolderTest, CandidatesAreTriedInOrder) {
    struct Case {
        std::vector<const char*> holders; // folders below the root that hold the asset
        const char* expected;             // below the root; null for "stay here"
    };
    // Case order encodes the priority: share/tarnwick beats bin and bin/assets, bin beats
    // bin/assets, and no holder yields "".
    const Case cases[] = {
        {{}, nullptr},
        {{"share/tarnwick"}, "bin/../share/tarnwick"},
        {{"bin"}, "bin"},
        {{"bin/assets"}, "bin/assets"},
        {{"bin", "bin/assets", "share/tarnwick"}, "bin/../share/tarnwick"},
        {{"bin", "bin/assets"}, "bin"},
    };
    for (const Case& c : cases) {
        Installation install;
        std::filesystem::create_directories(install.root.path / "bin");
        for (const char* holder : c.holders)
            Touch(install.root.path / holder / kAsset);
        // A null expectation maps to the empty string the function returns when it finds nothing.
        std::string expected = c.expected ? (install.root.path / c.expected).string() : "";
        // The first holder is streamed so a failure names its case.
        EXPECT_EQ(FindAssetFolder(kAsset, install.search), expected)
            << (c.holders.empty() ? "none" : c.holders.front());
    }
}

TEST(AssetFolderTest, TheCurrentFolderWinsWhenItHoldsTheFile) {
    Installation install;
    Touch(install.installed / kAsset);
    Touch(install.root.path / "work" / kAsset);
    std::string before = std::filesystem::current_path().string();
    // chdir changes the whole process's working folder. The old folder is restored before any
    // expectation so later tests are unaffected.
    ASSERT_EQ(chdir((install.root.path / "work").c_str()), 0);
    std::string found = FindAssetFolder(kAsset, install.search);
    ASSERT_EQ(chdir(before.c_str()), 0);
    EXPECT_EQ(found, "");
}

TEST(AssetFolderTest, AFolderNamedLikeTheFileOrAnUnknownProgramFolderFindsNothing) {
    Installation install;
    // A directory with the asset's name must not count as the file.
    std::filesystem::create_directories(install.installed / kAsset);
    EXPECT_EQ(FindAssetFolder(kAsset, install.search), "");
    Touch(install.installed / "other.myf");
    // With an empty program folder, the installed copy is not reached.
    EXPECT_EQ(FindAssetFolder("other.myf", {"", "../share/tarnwick"}), "");
    EXPECT_EQ(FindAssetFolder(nullptr, install.search), "");
    EXPECT_EQ(FindAssetFolder("", install.search), "");
}

TEST(AssetFolderTest, RelativePathsAreResolvedAgainstTheCurrentFolder) {
    std::string here = std::filesystem::current_path().string();
    EXPECT_EQ(AbsolutePath("out.png"), here + "/out.png");
    EXPECT_EQ(AbsolutePath("shots/out.png"), here + "/shots/out.png");
    EXPECT_EQ(AbsolutePath("/tmp/out.png"), "/tmp/out.png");
}

TEST(AssetFolderTest, TheRunningProgramsFolderHoldsTheTestProgram) {
    std::string folder = RunningProgramFolder();
    ASSERT_FALSE(folder.empty());
    // tarnwick_tests is the test program's own file, so its presence proves the folder is right.
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/tarnwick_tests"));
}

// An installed program finds a scene's files only through the file its row
// names, so every scene names one that the assets folder holds.
TEST(AssetFolderTest, EverySceneNamesAFileOfTheAssetsFolder) {
    const std::filesystem::path assets = std::filesystem::path(TARNWICK_SOURCE_DIR) / "assets";
    for (int32_t i = 0; i < SceneCount(); ++i) {
        const SceneEntry& scene = SceneAt(i);
        ASSERT_NE(scene.assetFile, nullptr) << scene.name;
        // A row with no file or a misspelled name fails here, naming the scene.
        EXPECT_TRUE(std::filesystem::is_regular_file(assets / scene.assetFile))
            << scene.name << ": " << scene.assetFile;
    }
}

} // namespace
