#pragma once

#include <cstddef>
#include <cstdint>

// Bytes the decoder may write (and read back) beyond the last index: strings
// are copied eight bytes at a time, so the index buffer carries this slack.
constexpr size_t LZW_OUTPUT_SLACK = 8;
// Zero bytes that must follow the code stream: codes are read four bytes at a time.
constexpr size_t LZW_INPUT_SLACK = 4;

// Decodes the variable-length-code LZW data of one GIF image (the payloads of
// its data sub-blocks, joined) into `count` palette indices.
//
// `out` holds count + LZW_OUTPUT_SLACK bytes and starts zeroed: a stream that
// ends early leaves the remaining indices 0, and indices beyond `count` are
// dropped. `codes` is followed by LZW_INPUT_SLACK zero bytes. Fails when the
// data runs out before the end code or a code names a string not yet defined.
bool DecodeLzw(const uint8_t* codes, size_t codeBytes, int minCodeSize, uint8_t* out, size_t count);
