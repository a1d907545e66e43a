// The reader of GIF files under arbitrary input.
#include "ImageFuzz.h"
#include "image/GifReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzImageReader(ReadGif, data, size);
}
