#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#ifdef TARNWICK_PROGRAM
// What a person sees on the terminal when the program cannot do everything:
// the prescribed failure text stays as it is, and a known cause adds one line.
namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string errors; // standard error
    std::string log;    // game.log
};

// Runs the program in a scratch folder with `environment` prepended to the
// command, keeping standard error and the log it wrote.
ProgramRun RunProgram(const std::string& environment, const std::string& arguments) {
    TempDir folder;
    ProgramRun run;
    std::string command = "cd '" + folder.path.string() + "' && " + environment + " " +
                          TARNWICK_PROGRAM + " " + arguments + " 2>&1 >/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char chunk[512];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
        run.errors.append(chunk, got);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ostringstream log;
    log << std::ifstream(folder.File("game.log")).rdbuf();
    run.log = log.str();
    return run;
}

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(ProgramMessagesTest, WithoutADisplayTheFailureTextIsFollowedByWhatToDo) {
    // No display of any kind, and SDL left to choose its drivers itself. The
    // libraries it probes stay quiet: the two lines are all the person sees.
    TempDir runtime;
    struct Case {
        const char* name;
        std::string environment;
    };
    const Case cases[] = {
        {"no runtime folder", "-u XDG_RUNTIME_DIR"},
        {"a runtime folder without a compositor",
         "XDG_RUNTIME_DIR='" + runtime.path.string() + "'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run = RunProgram(
            "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + c.environment, "--frames 1");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.errors, "Sample app: Failed to create game window.\n"
                              "no display found; run with --headless or set DISPLAY\n");
        EXPECT_NE(run.log.find("no display found"), std::string::npos) << run.log;
    }
}

TEST(ProgramMessagesTest, WithoutItsSoundFontTheProgramRunsAndSaysOnceWhichFileToReplace) {
    TempDir fonts;
    {
        // A RIFF header that promises a SoundFont, then nothing that is one.
        const std::string header("RIFF\x10\0\0\0sfbkLIST\x04\0\0\0INFO", 24);
        std::ofstream(fonts.File("broken.sf2"), std::ios::binary) << header;
    }
    struct Case {
        const char* name;
        std::string soundFont;
    };
    const Case cases[] = {
        {"missing", fonts.File("missing.sf2")},
        {"broken", fonts.File("broken.sf2")},
        {"a folder", fonts.path.string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run = RunProgram("TARNWICK_SOUNDFONT='" + c.soundFont + "'",
                                    "--headless --frames 3 --scene sound");
        EXPECT_EQ(run.exitCode, 0);
        const std::string line = "music is off: the SoundFont '" + c.soundFont +
                                 "' could not be loaded; set TARNWICK_SOUNDFONT to another "
                                 ".sf2 file\n";
        // Nothing else reaches the terminal: no library messages.
        EXPECT_EQ(run.errors, line);
        EXPECT_EQ(Count(run.log, line), 1u) << run.log;
    }
}

TEST(ProgramMessagesTest, AWindowedRunLetsSdlPickItsSoundDriverWithoutNoise) {
    // The sound library's own driver choice, as a player's machine makes it;
    // on a machine without a sound card the drivers' complaints stay quiet.
    ProgramRun run = RunProgram("env -u SDL_AUDIODRIVER SDL_VIDEODRIVER=dummy", "--frames 2");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, "");
}

TEST(ProgramMessagesTest, AHeadlessRunNotesItsSilentSoundOnlyInTheLog) {
    ProgramRun run = RunProgram("", "--headless --frames 2");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(Count(run.log, "no sound card: sound plays on a silent output that keeps time\n"), 1u)
        << run.log;
}

} // namespace
#endif
