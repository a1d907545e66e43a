// The reader of Windows bitmaps under arbitrary input.
#include "ImageFuzz.h"
#include "image/BmpReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzImageReader(ReadBmp, data, size);
}
