/*
 * Reads regular files through a descriptor opened without blocking. Open checks the file's kind
 * and size before any byte is read, and ReadUpTo then fills a caller's vector from its current
 * length upward with positioned reads. ReadFileBytes chains the two for whole-file reads. A
 * ReadOnlyFile holds the descriptor and the size seen at open, so ReadUpTo works only after an
 * Open that succeeded.
 */
#include "platform/FileBytes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

const char* DescribeFileRead(FileReadResult result) {
    switch (result) {
    case FileReadResult::OK:
        return "read";
    case FileReadResult::MISSING:
        return "no such file";
    case FileReadResult::CANNOT_OPEN:
        return "cannot be opened";
    case FileReadResult::NOT_REGULAR:
        return "not a regular file";
    case FileReadResult::TOO_LARGE:
        return "too large for its format";
    case FileReadResult::READ_FAILED:
        return "read failed";
    }
    // Reached only for a value outside the enumerators.
    return "unknown";
}

ReadOnlyFile::~ReadOnlyFile() {
    if (fd_ >= 0)
        close(fd_);
}

// Any earlier descriptor is closed and the state reset first, so a failed Open leaves the object
// closed and a later ReadUpTo reports CANNOT_OPEN.
FileReadResult ReadOnlyFile::Open(const char* path, uint64_t maxBytes) {
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
    size_ = 0;
    if (!path)
        return FileReadResult::CANNOT_OPEN;
    // Without O_NONBLOCK, opening a pipe waits for a writer that may never come.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    // ENOTDIR means a folder on the way is not a folder, which counts as missing like ENOENT.
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR))
        return FileReadResult::MISSING;
    // A socket, or a device with no driver behind it, cannot be opened at all.
    if (fd < 0 && errno == ENXIO)
        return FileReadResult::NOT_REGULAR;
    if (fd < 0)
        return FileReadResult::CANNOT_OPEN;
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        close(fd);
        return FileReadResult::CANNOT_OPEN;
    }
    if (!S_ISREG(info.st_mode)) {
        close(fd);
        return FileReadResult::NOT_REGULAR;
    }
    // The SIZE_MAX test matters where size_t is narrower than 64 bits, because size_ must hold the
    // whole size.
    if (info.st_size < 0 || uint64_t(info.st_size) > maxBytes ||
        uint64_t(info.st_size) > SIZE_MAX) {
        close(fd);
        return FileReadResult::TOO_LARGE;
    }
    fd_ = fd;
    size_ = size_t(info.st_size);
    return FileReadResult::OK;
}

// Reading resumes at bytes.size(), so a call with end 64 followed by one with Size() reads the
// header once and then the rest. For example, with 64 bytes held and end 1000, pread fills bytes
// 64 to 999 starting at file offset 64.
FileReadResult ReadOnlyFile::ReadUpTo(size_t end, std::vector<uint8_t>& bytes) {
    if (fd_ < 0)
        return FileReadResult::CANNOT_OPEN;
    if (end > size_)
        end = size_;
    size_t got = bytes.size();
    if (got >= end)
        return FileReadResult::OK;
    // Resizing first gives pread room to write into; on a failure or a short file the vector is
    // cut back to the bytes actually read.
    bytes.resize(end);
    while (got < end) {
        ssize_t n = pread(fd_, bytes.data() + got, end - got, off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            bytes.resize(got);
            return FileReadResult::READ_FAILED;
        }
        if (n == 0)
            break; // the file shrank under us
        got += size_t(n);
    }
    bytes.resize(got);
    return FileReadResult::OK;
}

FileReadResult ReadFileBytes(const char* path, uint64_t maxBytes, std::vector<uint8_t>& bytes) {
    bytes.clear();
    ReadOnlyFile file;
    FileReadResult opened = file.Open(path, maxBytes);
    if (opened != FileReadResult::OK)
        return opened;
    // A zero-size file returns OK with bytes empty, since got >= end at once.
    return file.ReadUpTo(file.Size(), bytes);
}

} // namespace platform
