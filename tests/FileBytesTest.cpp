/*
 * Tests platform::ReadFileBytes and ReadOnlyFile. It checks the result codes for missing,
 * unopenable, non-regular and oversized files, and the texts DescribeFileRead gives for them. It
 * also checks that a file can be read in growing steps up to its size, and that a file which
 * shrank after opening still yields what remains. Each test writes its files into its own TempDir.
 */
#include "platform/FileBytes.h"

#include "NonRegularFiles.h"
#include "TempDir.h"

#include <fstream>

namespace {

using platform::FileReadResult;

void WriteText(const std::string& path, const std::string& text) {
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before any read.
    std::ofstream(path, std::ios::binary) << text;
}

TEST(FileBytes, OnlyRegularFilesAreRead) {
    TempDir dir;
    std::vector<uint8_t> bytes{1, 2, 3};
    WriteText(dir.File("plain"), "x");
    // A path that continues below a regular file counts as MISSING, just like an absent name.
    for (const std::string& missing : {dir.File("missing"), dir.File("plain/below")}) {
        // The vector is refilled before each read so that the emptiness check below proves the
        // read cleared it.
        bytes = {1, 2, 3};
        FileReadResult result = platform::ReadFileBytes(missing.c_str(), 100, bytes);
        EXPECT_EQ(result, FileReadResult::MISSING) << missing;
        EXPECT_STREQ(platform::DescribeFileRead(result), "no such file");
        EXPECT_TRUE(bytes.empty());
    }
    // A null path gives CANNOT_OPEN, not MISSING.
    EXPECT_EQ(platform::ReadFileBytes(nullptr, 100, bytes), FileReadResult::CANNOT_OPEN);

    for (const NonRegularFile& file : MakeNonRegularFiles(dir.path.string(), ".bin")) {
        SCOPED_TRACE(file.what);
        bytes = {1, 2, 3};
        FileReadResult result = platform::ReadFileBytes(file.path.c_str(), 100, bytes);
        // Of the non-regular cases, only the empty file is accepted, and it yields no bytes.
        if (file.what == "empty file") {
            EXPECT_EQ(result, FileReadResult::OK) << "an empty file is read; its format decides";
        } else {
            EXPECT_EQ(result, FileReadResult::NOT_REGULAR);
            EXPECT_STREQ(platform::DescribeFileRead(result), "not a regular file");
        }
        EXPECT_TRUE(bytes.empty());
    }
}

TEST(FileBytes, FilesLargerThanTheLimitAreRefusedUnread) {
    TempDir dir;
    WriteText(dir.File("ten"), "0123456789");
    std::vector<uint8_t> bytes;
    // The limit is inclusive: limit 9 refuses the 10-byte file, while limit 10 below reads it
    // whole.
    EXPECT_EQ(platform::ReadFileBytes(dir.File("ten").c_str(), 9, bytes),
              FileReadResult::TOO_LARGE);
    EXPECT_TRUE(bytes.empty());
    EXPECT_STREQ(platform::DescribeFileRead(FileReadResult::TOO_LARGE), "too large for its format");
    ASSERT_EQ(platform::ReadFileBytes(dir.File("ten").c_str(), 10, bytes), FileReadResult::OK);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "0123456789");
}

TEST(FileBytes, AFileIsReadInStepsUpToItsSize) {
    TempDir dir;
    WriteText(dir.File("ten"), "0123456789");
    platform::ReadOnlyFile file;
    ASSERT_EQ(file.Open(dir.File("ten").c_str(), 100), FileReadResult::OK);
    EXPECT_EQ(file.Size(), 10u);
    std::vector<uint8_t> bytes;
    struct Step {
        size_t end;
        const char* expected;
    } steps[] = {{4, "0123"}, {2, "0123"}, {7, "0123456"}, {1000, "0123456789"}};
    for (const Step& step : steps) {
        ASSERT_EQ(file.ReadUpTo(step.end, bytes), FileReadResult::OK) << step.end;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), step.expected) << step.end;
    }
}

TEST(FileBytes, AFileThatShrankKeepsWhatIsThere) {
    TempDir dir;
    WriteText(dir.File("ten"), "0123456789");
    platform::ReadOnlyFile file;
    ASSERT_EQ(file.Open(dir.File("ten").c_str(), 100), FileReadResult::OK);
    // The file shrinks from 10 to 6 bytes after Open. The read still reports OK and returns the 6
    // bytes that remain.
    ASSERT_EQ(truncate(dir.File("ten").c_str(), 6), 0);
    std::vector<uint8_t> bytes;
    EXPECT_EQ(file.ReadUpTo(file.Size(), bytes), FileReadResult::OK);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "012345");
}

} // namespace
