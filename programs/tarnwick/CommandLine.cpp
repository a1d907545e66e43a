/*
 * Reads argv into a CommandLine in one pass, checking each option's value as it is met and
 * stopping at the first problem with a message written into the caller's buffer. After the loop it
 * checks options that depend on each other, so their order on the line does not matter, and it
 * swaps the default scene for the model viewer when a model is given. PrintUsage writes fixed help
 * text around rows taken from the scene table.
 */
#include "CommandLine.h"

#include "scenes/ModelViewer.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <sys/stat.h>

namespace {

// The --threads error message spells out 64, so the two must change together.
constexpr long kMaxThreads = 64;

// A whole decimal number in [low, high]; nothing else is accepted.
bool ParseNumber(const char* text, long low, long high, int32_t& out) {
    // An empty string would parse as 0 with end already at '\0', so it is refused here.
    if (!text || *text == '\0')
        return false;
    char* end = nullptr;
    // strtol sets errno only on overflow, so it is cleared first; "99999999999999999999" fails
    // with ERANGE. Leading blanks and a sign are still accepted, so " +5" reads as 5.
    errno = 0;
    long value = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || value < low || value > high)
        return false;
    // The cast keeps the value because every caller passes a high bound no greater than
    // 2147483647.
    out = int32_t(value);
    return true;
}

// Returns false so that callers can write return Fail(...) in one statement; the format takes
// exactly one %s.
bool Fail(char* error, size_t size, const char* format, const char* detail) {
    std::snprintf(error, size, format, detail);
    return false;
}

bool IsFolder(const char* path) {
    struct stat info;
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

// The screenshot is written after the last frame; a name that could never be
// written is refused now, before the run, instead of after it.
bool CheckScreenshotName(const char* name, char* error, size_t size) {
    size_t length = std::strlen(name);
    // The name must be longer than ".png" itself, and the suffix test ignores case, so "Shot.PNG"
    // passes.
    if (length <= 4 || strcasecmp(name + length - 4, ".png") != 0)
        return Fail(error, size, "--screenshot needs a file name ending in .png, not '%s'", name);
    if (IsFolder(name))
        return Fail(error, size, "--screenshot '%s' is a folder, not a file", name);
    const char* slash = std::strrchr(name, '/');
    // "shot.png" checks ".", "/shot.png" checks "/", and "out/a.png" checks "out".
    std::string folder = !slash ? "." : slash == name ? "/" : std::string(name, slash);
    if (!IsFolder(folder.c_str()))
        return Fail(error, size, "--screenshot '%s': that folder does not exist", name);
    return true;
}

} // namespace

bool ParseCommandLine(int argc, const char* const* argv, CommandLine& out, char* error,
                      size_t errorSize) {
    // Starting from a fresh CommandLine means nothing from an earlier parse carries over and every
    // field begins at its default.
    out = CommandLine{};
    for (int i = 1; i < argc; ++i) {
        const char* option = argv[i];
        // The next argument is taken as the value even when it looks like an option: "--model
        // --help" uses "--help" as the file name.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool takesValue =
            std::strcmp(option, "--frames") == 0 || std::strcmp(option, "--screenshot") == 0 ||
            std::strcmp(option, "--depth") == 0 || std::strcmp(option, "--scene") == 0 ||
            std::strcmp(option, "--model") == 0 || std::strcmp(option, "--threads") == 0;
        // Checked before any option is matched, so every branch below that uses value sees it
        // non-null.
        if (takesValue && !value)
            return Fail(error, errorSize, "%s needs a value", option);
        if (std::strcmp(option, "--help") == 0) {
            out.help = true;
        } else if (std::strcmp(option, "--version") == 0) {
            out.version = true;
        } else if (std::strcmp(option, "--no-fit") == 0) {
            out.noFit = true;
        } else if (std::strcmp(option, "--headless") == 0) {
            out.headless = true;
        } else if (std::strcmp(option, "--perspective") == 0) {
            out.perspective = true;
        } else if (std::strcmp(option, "--fullscreen") == 0) {
            out.app.windowed = false;
        } else if (std::strcmp(option, "--frames") == 0) {
            if (!ParseNumber(value, 1, 2147483647L, out.app.frameLimit))
                return Fail(error, errorSize, "--frames needs a positive whole number, not '%s'",
                            value);
        } else if (std::strcmp(option, "--threads") == 0) {
            if (!ParseNumber(value, 1, kMaxThreads, out.app.threads))
                return Fail(error, errorSize,
                            "--threads needs a whole number from 1 to 64, not '%s'", value);
        } else if (std::strcmp(option, "--depth") == 0) {
            // The range test rejects text and far-off numbers, and the second test narrows it to
            // the four depths: "20" passes the first and fails the second.
            if (!ParseNumber(value, 15, 32, out.depth) ||
                (out.depth != 15 && out.depth != 16 && out.depth != 24 && out.depth != 32))
                return Fail(error, errorSize, "--depth must be 15, 16, 24 or 32, not '%s'", value);
        } else if (std::strcmp(option, "--screenshot") == 0) {
            if (*value == '\0')
                return Fail(error, errorSize, "%s needs a file name", option);
            if (!CheckScreenshotName(value, error, errorSize))
                return false;
            out.screenshot = value;
        } else if (std::strcmp(option, "--model") == 0) {
            if (*value == '\0')
                return Fail(error, errorSize, "%s needs a file name", option);
            out.model = value;
        } else if (std::strcmp(option, "--scene") == 0) {
            // A null result means the name is not in the scene table.
            out.scene = FindScene(value);
            if (!out.scene)
                return Fail(error, errorSize, "unknown scene '%s' (see --help)", value);
        } else {
            return Fail(error, errorSize, "unknown argument '%s'", option);
        }
        // Skips the value so that it is not read again as an option.
        if (takesValue)
            ++i;
    }
    // These checks follow the loop, so "--depth 16 --headless" and "--headless --depth 16" are
    // treated alike.
    if (out.depth != 0 && !out.headless)
        return Fail(error, errorSize, "%s", "--depth is the desktop depth of a --headless run");
    if (out.noFit && !out.model)
        return Fail(error, errorSize, "%s", "--no-fit goes with --model");
    // The sample with another model becomes the viewer, unless asked not to.
    if (out.model && !out.noFit && out.scene == &DefaultScene())
        out.scene = &ModelViewerScene();
    return true;
}

void PrintUsage(std::FILE* stream) {
    std::fprintf(stream,
                 "usage: tarnwick [options]\n"
                 "With no options it is exactly the sample application; each option only adds\n"
                 "to it. The scene's files are read from the current folder, or, when it does\n"
                 "not hold them, from the installed share/tarnwick folder or next to the program.\n"
                 "\n"
                 "  --headless          run with no display and no sound device\n"
                 "  --frames N          stop after N frames\n"
                 "  --screenshot FILE   write the last presented frame to FILE as PNG\n"
                 "  --depth BITS        desktop depth of a --headless run: 15, 16, 24 or 32\n"
                 "                      (default 32)\n"
                 "  --fullscreen        run full-screen at 16 bits per pixel\n"
                 "  --model FILE        view FILE: any model format (.obj, .gltf, .glb, .ply,\n"
                 "                      .stl, .dae, .3ds, .fbx, .myf, .plg, ...) centred and\n"
                 "                      scaled to fit; drag with the mouse to turn it, the\n"
                 "                      wheel moves it nearer or farther. With --scene sample\n"
                 "                      or spin, the scene shows FILE instead of its own\n"
                 "                      model; the other scenes have none to replace\n"
                 "  --no-fit            with --model: keep the model's own coordinates in\n"
                 "                      front of the sample's camera\n"
                 "  --perspective       start with perspective-correct texturing (P switches\n"
                 "                      it in the sample and walk scenes)\n"
                 "  --threads N         draw each frame with N threads (default: one per core)\n"
                 "  --scene NAME        run another scene:\n");
    // Scene names and summaries come from the table, so the help text follows any change to it.
    for (int32_t i = 0; i < SceneCount(); ++i)
        std::fprintf(stream, "                        %-10s %s\n", SceneAt(i).name,
                     SceneAt(i).summary);
    std::fprintf(stream,
                 "  --version           print the version\n"
                 "  --help              show this text\n"
                 "\n"
                 "Keys of the sample (the spin scene reads only W, B, S and Escape):\n"
                 "  Up, Down            turn the model about the x axis\n"
                 "  Left, Right         turn it about the y axis\n"
                 "  comma, period       turn it about the z axis\n"
                 "  W                   wire-frame on or off (flips every frame it is held)\n"
                 "  B                   back-face removal on or off\n"
                 "  S                   depth sorting on or off\n"
                 "  Escape              quit\n");
}
