/*
 * Tests the start-up log file. A Log built with a path and a time truncates the file and writes a
 * fixed banner with that time. A default-built Log writes nothing until Open is called. A later
 * Open on an already opened Log leaves the file as it is. Each test works in its own temporary
 * folder.
 */
#include "app/Log.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// tm_isdst of -1 lets mktime decide daylight saving, so the banner shows the wall-clock time given
// here in any time zone.
std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// These are the exact bytes expected in the file: a blank line, the star line, a blank line, the
// start line, then two more blank lines.
std::string Banner(const char* dateLine) {
    return "\n"
           "******************************* App start *******************************\n"
           "\n"
           "Started " +
           std::string(dateLine) + "\n\n\n";
}

TEST(Log, WritesTheBannerAndStartTime) {
    TempDir dir;
    std::string path = dir.File("game.log");
    { Log log(path.c_str(), LocalTime(2005, 3, 7, 3, 4, 5)); }
    // The day of the month is padded to width two with a space, as in the asctime layout, so 7
    // shows as " 7".
    EXPECT_EQ(ReadFile(path), Banner("Mon Mar  7 03:04:05 2005"));
}

TEST(Log, EachRunReplacesTheFile) {
    TempDir dir;
    std::string path = dir.File("game.log");
    // Four thousand bytes are written first, more than a banner, so the check fails if the log
    // appends or leaves old bytes behind instead of truncating.
    std::ofstream(path) << std::string(4000, '!');
    { Log first(path.c_str(), LocalTime(2005, 3, 7, 3, 4, 5)); }
    { Log second(path.c_str(), LocalTime(2026, 12, 13, 23, 59, 58)); }
    EXPECT_EQ(ReadFile(path), Banner("Sun Dec 13 23:59:58 2026"));
}

TEST(Log, OpensTheDefaultNameInTheCurrentFolderOnlyWhenAsked) {
    TempDir dir;
    std::filesystem::path previous = std::filesystem::current_path();
    // Open with no arguments uses a name relative to the working folder, so the test moves into
    // the temporary folder and returns afterwards.
    std::filesystem::current_path(dir.path);
    {
        Log log; // made, as the process's log is before a run starts
        EXPECT_FALSE(std::filesystem::exists("game.log")) << "nothing before the run";
        log.Open();
    }
    std::filesystem::current_path(previous);
    EXPECT_STREQ(Log::kFileName, "game.log");
    std::string text = ReadFile(dir.File("game.log"));
    EXPECT_EQ(text.rfind("\n*******************************", 0), 0u) << text;
}

TEST(Log, OnlyTheFirstOpeningStartsTheFile) {
    TempDir dir;
    std::string path = dir.File("game.log");
    {
        Log log(path.c_str(), LocalTime(2005, 3, 7, 3, 4, 5));
        // This second Open on the same object must not rewrite the file, which keeps the first
        // start time.
        log.Open(path.c_str(), LocalTime(2026, 12, 13, 23, 59, 58)); // a second App
    }
    EXPECT_EQ(ReadFile(path), Banner("Mon Mar  7 03:04:05 2005"));
}

TEST(Log, UnwritablePlaceIsNotAnError) {
    TempDir dir;
    std::string path = dir.File("missing/folder/game.log");
    Log log(path.c_str());
    // A folder that does not exist leaves the stream closed, with no exception and no file made.
    EXPECT_FALSE(log.file.is_open());
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
