#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <streambuf>

// A read-only stream over bytes already in memory, so the text readers can
// take a file that was read whole. It steps back and seeks like a file stream.
class MemoryStreamBuffer : public std::streambuf {
  public:
    MemoryStreamBuffer(const uint8_t* bytes, size_t size);

  protected:
    pos_type seekoff(off_type offset, std::ios_base::seekdir from,
                     std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;
};

class MemoryStream : private MemoryStreamBuffer, public std::istream {
  public:
    MemoryStream(const uint8_t* bytes, size_t size)
        : MemoryStreamBuffer(bytes, size), std::istream(static_cast<MemoryStreamBuffer*>(this)) {}
};
