#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// Reads a whole regular file. False for a missing file, a directory or
// anything else that is not an ordinary readable file, and for files too
// large for a 32-bit size.
bool ReadFileBytes(const char* path, std::vector<uint8_t>& bytes);

} // namespace platform
