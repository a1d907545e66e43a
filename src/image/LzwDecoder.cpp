#include "image/LzwDecoder.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int MAX_CODE_BITS = 12;
constexpr int TABLE_SIZE = 1 << MAX_CODE_BITS;

// Every string the table defines has already been written to the output once:
// a code's string is the previous code's string plus the first byte written
// after it. So a code is remembered as (where it was written, how long), and
// decoding it is a copy from earlier output instead of a walk down a chain.
struct Table {
    uint32_t start[TABLE_SIZE];
    uint32_t length[TABLE_SIZE];
};

// Copies `length` bytes from an earlier position that ends at or before `to`
// (the source never overlaps what is written). Whole 8-byte words are moved;
// the few bytes written past the end fall into the slack or are overwritten
// by the next string.
inline void CopyString(uint8_t* to, const uint8_t* from, size_t length) {
    for (size_t done = 0; done < length; done += 8) {
        uint64_t word;
        std::memcpy(&word, from + done, 8);
        std::memcpy(to + done, &word, 8);
    }
}

} // namespace

bool DecodeLzw(const uint8_t* codes, size_t codeBytes, int minCodeSize, uint8_t* out,
               size_t count) {
    const uint32_t clear = 1u << minCodeSize;
    const uint32_t end = clear + 1;
    const uint32_t firstFree = clear + 2;
    const size_t totalBits = codeBytes * 8;

    Table table;
    uint32_t codeSize = minCodeSize + 1;
    uint32_t nextSlot = firstFree;
    uint32_t topSlot = 1u << codeSize;
    uint32_t mask = topSlot - 1;
    size_t bitPos = 0;
    size_t pos = 0;
    bool havePrevious = false; // false at the start and after each clear code
    size_t prevStart = 0;
    size_t prevLength = 0;

    for (;;) {
        if (bitPos + codeSize > totalBits)
            return false; // the data ended before the end code
        uint32_t word;
        std::memcpy(&word, codes + (bitPos >> 3), 4);
        uint32_t code = (word >> (bitPos & 7)) & mask;
        bitPos += codeSize;

        if (code == clear) {
            codeSize = minCodeSize + 1;
            nextSlot = firstFree;
            topSlot = 1u << codeSize;
            mask = topSlot - 1;
            havePrevious = false;
            continue;
        }
        if (code == end) {
            // The last string's whole-word copy may have run past it; indices
            // the stream never reached stay 0.
            if (pos < count)
                std::memset(out + pos, 0, std::min(count - pos, LZW_OUTPUT_SLACK));
            return true;
        }

        if (!havePrevious) {
            // The first code after a clear stands alone; one not yet defined
            // is taken as index 0.
            if (code >= nextSlot)
                code = 0;
            if (pos < count)
                out[pos] = uint8_t(code);
            prevStart = pos++;
            prevLength = 1;
            havePrevious = true;
            continue;
        }

        size_t length;
        if (code < clear) {
            length = 1;
            if (pos < count)
                out[pos] = uint8_t(code);
        } else if (code < nextSlot) {
            length = table.length[code];
            if (pos < count) {
                if (pos + length <= count)
                    CopyString(out + pos, out + table.start[code], length);
                else
                    std::memmove(out + pos, out + table.start[code], count - pos);
            }
        } else if (code == nextSlot) {
            // The string about to be defined: the previous one plus its own
            // first byte.
            length = prevLength + 1;
            if (pos < count) {
                if (pos + length <= count) {
                    CopyString(out + pos, out + prevStart, prevLength);
                    out[pos + prevLength] = out[pos];
                } else {
                    std::memmove(out + pos, out + prevStart, count - pos);
                }
            }
        } else {
            return false;
        }

        if (nextSlot < TABLE_SIZE) {
            table.start[nextSlot] = uint32_t(prevStart);
            table.length[nextSlot] = uint32_t(prevLength + 1);
            ++nextSlot;
            if (nextSlot >= topSlot && codeSize < MAX_CODE_BITS) {
                ++codeSize;
                topSlot <<= 1;
                mask = topSlot - 1;
            }
        }
        prevStart = pos;
        prevLength = length;
        pos += length;
    }
}
