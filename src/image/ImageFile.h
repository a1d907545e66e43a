#pragma once

#include "core/String.h"

#include <cstddef>
#include <cstdint>

// One image file (BMP, GIF, JPEG, PNG or TGA) read into memory in one of a few
// stored formats: palette indices (8-bit BMP), 16-bit words (16-bit BMP, or
// anything loaded on a 15- or 16-bit screen) or bytes blue, green, red (24-bit
// screens and 32-bit ones).
// Frames lie one after another in `data`, each `frameBytes` long, rows top to
// bottom without gaps.
class ImageFile {
  public:
    enum Kind : int16_t {
        KIND_NONE = 0,
        KIND_BMP = 1,
        KIND_GIF = 2,
        KIND_JPEG = 3,
        KIND_PNG = 4,
        KIND_TGA = 5,
    };

    String fileName;
    int16_t kind = KIND_NONE;
    int32_t width = 0;
    int32_t height = 0;
    int16_t bitsPerPixel = 0;
    int32_t numBytes = 0;
    uint8_t* palette = nullptr; // 256 entries of red, green, blue, flags
    int32_t numColors = 0;
    int32_t numFrames = 0;
    int32_t frameBytes = 0;
    int32_t transparent = 0;
    uint8_t* data = nullptr;

    // Pictures with more pixels than this are refused from their header,
    // before their pixels are read or any pixel memory is taken, so neither a
    // small hostile header nor a huge file can ask for gigabytes.
    static int64_t maxPixels;

    ImageFile() = default;
    explicit ImageFile(const String& name);
    ImageFile(const ImageFile& other);
    ImageFile& operator=(const ImageFile& other);
    ~ImageFile();

    bool Load(const String& name);
    bool Unload();
    bool FlipVertical();
    void StoreRow(int32_t y, const uint32_t* row);
    bool CutFrames(int32_t frameWidth, int32_t frameHeight, int32_t frames, int32_t columns,
                   bool border);
    // Scales a one-frame image to newWidth x newHeight, each new pixel taking
    // the old pixel under its centre. False (image unchanged) for a cut image,
    // a size beyond maxPixels, or no memory.
    bool ResampleNearest(int32_t newWidth, int32_t newHeight);
    // Decodes an image held in memory (a texture embedded in a model file);
    // `name`'s extension chooses the reader, as for Load.
    bool LoadBytes(const String& name, const uint8_t* bytes, size_t size);

    // For the readers: takes a zeroed block for one width x height frame of
    // bytesPerPixel bytes each and records its size. False when the size is not
    // positive, exceeds maxPixels, or memory runs out.
    bool AllocateFrame(int32_t w, int32_t h, int32_t bytesPerPixel);
    // For the readers that store pixels in the screen's format (GIF, JPEG,
    // PNG, TGA): records the kind, the stored bits per pixel and no palette.
    void MarkScreenFormat(Kind loadedKind);
    // Bytes actually held in `data` (every frame; after CutFrames this can be
    // less than numBytes, the size as loaded).
    size_t DataSize() const;

  private:
    void Release();
    bool CopyFrom(const ImageFile& other);
};
