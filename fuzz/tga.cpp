// The reader of TGA files under arbitrary input.
#include "ImageFuzz.h"
#include "image/TgaReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzImageReader(ReadTga, data, size);
}
