#pragma once

#include <cstddef>
#include <cstdint>

// The whole contents of one regular file, read with plain POSIX I/O. Opening
// never creates a file, and anything that is not a regular file (a directory,
// a pipe, a device) is refused rather than read forever.
class FileBytes {
  public:
    FileBytes() = default;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    ~FileBytes();

    bool Read(const char* path);

    const uint8_t* bytes() const { return data_; }
    size_t size() const { return size_; }

  private:
    uint8_t* data_ = nullptr;
    size_t size_ = 0;
};
