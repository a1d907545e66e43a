#include "model/TexturePath.h"

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

namespace {

bool IsRegularFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The entry of `folder` whose name equals `part` ignoring case, or "".
std::string MatchIgnoringCase(const std::string& folder, const std::string& part) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return "";
    std::string found;
    while (dirent* entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, part.c_str()) == 0) {
            found = entry->d_name;
            break;
        }
    }
    closedir(dir);
    return found;
}

// Walks `relative` part by part from `folder`, taking at each step the
// entry that matches regardless of case.
std::string ResolveIgnoringCase(const std::string& folder, const std::string& relative) {
    std::string path = folder;
    size_t start = 0;
    while (start <= relative.size()) {
        size_t slash = relative.find('/', start);
        std::string part =
            relative.substr(start, slash == std::string::npos ? slash : slash - start);
        if (!part.empty()) {
            std::string actual = part == "." || part == ".." ? part : MatchIgnoringCase(path, part);
            if (actual.empty())
                return "";
            path += actual;
            if (slash != std::string::npos)
                path += '/';
        }
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return path;
}

} // namespace

std::string FindTextureFile(const std::string& folder, const std::string& written) {
    if (written.empty())
        return "";
    std::string asWritten = folder + written;
    if (IsRegularFile(asWritten))
        return asWritten;
    std::string slashed = written;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    if (IsRegularFile(folder + slashed))
        return folder + slashed;
    std::string matched = ResolveIgnoringCase(folder, slashed);
    if (!matched.empty() && IsRegularFile(matched))
        return matched;
    // A path from the machine the model was made on (C:\Users\me\wood.png):
    // the file itself, copied beside the model.
    size_t slash = slashed.rfind('/');
    if (slash == std::string::npos)
        return "";
    matched = ResolveIgnoringCase(folder, slashed.substr(slash + 1));
    return !matched.empty() && IsRegularFile(matched) ? matched : "";
}
