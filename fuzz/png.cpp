// The reader of PNG files under arbitrary input.
#include "ImageFuzz.h"
#include "image/PngReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzImageReader(ReadPng, data, size);
}
