// The reader of JPEG files under arbitrary input.
#include "ImageFuzz.h"
#include "image/JpegReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzImageReader(ReadJpeg, data, size);
}
