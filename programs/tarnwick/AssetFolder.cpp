/*
 * Finds the folder holding a named asset by checking the current folder first and then three
 * folders derived from the program's folder, and makes relative paths absolute against the current
 * folder. All file tests go through stat, so only regular files count and a folder with the
 * asset's name is passed over.
 */
#include "AssetFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

namespace {

bool IsRegularFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string Join(const std::string& folder, const std::string& name) {
    // An empty part or an absolute name returns the name unchanged: Join("/opt", "/a.plg") gives
    // "/a.plg".
    if (folder.empty() || name.empty() || name[0] == '/')
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string CurrentFolder() {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

} // namespace

std::string FindAssetFolder(const char* file, const AssetSearch& search) {
    if (!file || !*file || IsRegularFile(file) || search.programFolder.empty())
        return {};
    const std::string candidates[] = {
        Join(search.programFolder, search.installedFromProgram),
        search.programFolder,
        Join(search.programFolder, "assets"),
    };
    for (const std::string& folder : candidates)
        if (IsRegularFile(Join(folder, file)))
            return folder;
    return {};
}

std::string RunningProgramFolder() {
    char buffer[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return {};
    std::string path(buffer, size_t(length));
    size_t slash = path.rfind('/');
    // "/usr/bin/tarnwick" gives "/usr/bin"; for "/tarnwick" the slash is at 0, and adding one
    // keeps "/" instead of an empty folder.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + (slash == 0));
}

std::string AbsolutePath(const char* path) {
    if (!path || !*path || path[0] == '/')
        return path ? path : "";
    return Join(CurrentFolder(), path);
}
