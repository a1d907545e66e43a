#include "platform/FileBytes.h"

#include <cstdio>
#include <limits>
#include <memory>
#include <sys/stat.h>

namespace platform {

bool ReadFileBytes(const char* path, std::vector<uint8_t>& bytes) {
    bytes.clear();
    if (!path)
        return false;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "rb"), &std::fclose);
    if (!file)
        return false;
    struct stat info {};
    if (fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode) ||
        uint64_t(info.st_size) > std::numeric_limits<uint32_t>::max())
        return false;
    bytes.resize(size_t(info.st_size));
    size_t read = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), file.get());
    // A file that shrank while being read keeps what was there.
    bytes.resize(read);
    return true;
}

} // namespace platform
