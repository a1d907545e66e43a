#pragma once

#include <string>

// The program reads its assets (models, textures, sounds) by plain names
// from the current folder. Run from anywhere else, it looks for them where an
// installation or a build tree keeps them.
struct AssetSearch {
    // The folder the program file is in.
    std::string programFolder;
    // The installed asset folder, relative to programFolder (e.g.
    // "../share/tarnwick" for bin/tarnwick).
    std::string installedFromProgram;
};

// The folder to change into so that `file` opens by its plain name: empty when
// the current folder holds it (or when no candidate does, so the run goes on
// as before). Candidates after the current folder, in order: the installed
// asset folder, the program's folder, an `assets` folder next to the program
// (a build tree links one there).
std::string FindAssetFolder(const char* file, const AssetSearch& search);

// The folder the running program file is in; empty when it cannot be read.
std::string RunningProgramFolder();

// `path` as seen from the current folder, so that it keeps naming the same
// file after the program changes folder. Absolute paths come back as given.
std::string AbsolutePath(const char* path);
