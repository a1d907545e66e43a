/*
 * A streambuf whose get area is the whole byte range from the start. Reading, stepping back and
 * seeking therefore only move the get pointer, and no refill from a source is ever needed.
 */
#include "core/MemoryStream.h"

MemoryStreamBuffer::MemoryStreamBuffer(const uint8_t* bytes, size_t size) {
    // The get area is never written through: only the read calls use it.
    char* begin = const_cast<char*>(reinterpret_cast<const char*>(bytes));
    // A null pointer gives an empty area whatever size is passed.
    setg(begin, begin, begin + (begin ? size : 0));
}

MemoryStreamBuffer::pos_type MemoryStreamBuffer::seekoff(off_type offset,
                                                         std::ios_base::seekdir from,
                                                         std::ios_base::openmode which) {
    if (!(which & std::ios_base::in))
        return pos_type(off_type(-1));
    off_type base = from == std::ios_base::beg   ? 0
                    : from == std::ios_base::cur ? off_type(gptr() - eback())
                                                 : off_type(egptr() - eback());
    off_type target = base + offset;
    // Example: over 10 bytes, seekoff(-3, end) lands on 7; a target outside 0..10 returns -1 and
    // leaves the position unchanged.
    if (target < 0 || target > off_type(egptr() - eback()))
        return pos_type(off_type(-1));
    setg(eback(), eback() + target, egptr());
    return pos_type(target);
}

MemoryStreamBuffer::pos_type MemoryStreamBuffer::seekpos(pos_type position,
                                                         std::ios_base::openmode which) {
    return seekoff(off_type(position), std::ios_base::beg, which);
}
