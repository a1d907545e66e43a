#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The one way the engine reads a file whole (models, images, sounds, music).
// The file is opened without blocking and checked to be a regular file before
// any byte is read, so a named pipe, a directory, a socket or a device fails at
// once instead of hanging or reading forever. Each caller passes the largest
// file its format can use; bigger files are refused before they are read.
namespace platform {

enum class FileReadResult {
    OK,
    MISSING,     // no such file (or a folder on the way is not one)
    CANNOT_OPEN, // unreadable
    NOT_REGULAR, // a directory, a pipe, a socket, a device
    TOO_LARGE,   // larger than the caller's limit
    READ_FAILED, // the system refused a read
};

// A short reason a caller can show a person ("not a regular file", ...).
const char* DescribeFileRead(FileReadResult result);

// One regular file, open for reading; closed when the object goes away.
// Reading in steps lets a format look at its header before it takes the rest.
class ReadOnlyFile {
  public:
    ReadOnlyFile() = default;
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    ~ReadOnlyFile();

    // Opens `path` when it names a regular file of at most `maxBytes` bytes.
    FileReadResult Open(const char* path, uint64_t maxBytes);
    // The size the file had when it was opened.
    size_t Size() const { return size_; }
    // Appends the file's bytes from bytes.size() up to `end` (at most Size()).
    // A file that shrank while open keeps what was there; that is not a failure.
    FileReadResult ReadUpTo(size_t end, std::vector<uint8_t>& bytes);

  private:
    int fd_ = -1;
    size_t size_ = 0;
};

// Reads a whole regular file of at most `maxBytes` bytes into `bytes` (emptied
// first). An empty file is a successful read of no bytes: the format decides.
FileReadResult ReadFileBytes(const char* path, uint64_t maxBytes, std::vector<uint8_t>& bytes);

} // namespace platform
