/*
 * Reads one whole regular file into a single malloc block that the object owns and frees in its
 * destructor; each Read drops the previous contents first, so a failed Read leaves the object
 * empty.
 */
#include "image/FileBytes.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileBytes::~FileBytes() {
    std::free(data_);
}

bool FileBytes::Read(const char* path) {
    std::free(data_);
    data_ = nullptr;
    size_ = 0;

    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    // st_size fixes the block size, so bytes added after fstat are never read; empty and
    // non-regular files fail before any allocation.
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
    size_t want = ok ? static_cast<size_t>(info.st_size) : 0;
    uint8_t* block = ok ? static_cast<uint8_t*>(std::malloc(want)) : nullptr;
    size_t got = 0;
    while (block && got < want) {
        ssize_t n = read(fd, block + got, want - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break; // the file shrank under us: keep what is there
        got += static_cast<size_t>(n);
    }
    close(fd);
    if (!block || got == 0) {
        std::free(block);
        return false;
    }
    data_ = block;
    size_ = got;
    return true;
}
