// Image decoding and bitmap speed, each next to its natural limit measured in
// the same run: our GIF reader next to giflib on the same bytes, our JPEG load
// next to libjpeg decoding the same file by itself, and bitmap conversion and
// drawing next to memcpy of the same bytes.
#include "display/PixelFormat.h"
#include "display/Surface.h"
#include "image/Bitmap.h"
#include "image/GifReader.h"
#include "image/ImageFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>

namespace {

// A real photograph (NASA Visible Earth, from Debian's xplanet-images).
const char* const EARTH = "/usr/share/xplanet/images/earth.jpg";

// --- GIF files, written by giflib's encoder -------------------------------------------

struct Gif {
    // The encoded file as giflib wrote it; width and height give the pixel counts the rates are
    // based on.
    std::vector<uint8_t> bytes;
    int width = 0, height = 0;
};

// giflib's output callback: UserData is the vector given to EGifOpen, and returning length reports
// every byte as taken.
int AppendToVector(GifFileType* file, const GifByteType* data, int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(file->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

// Writes one full-screen, non-interlaced image with a 256-entry global map and no local map; row y
// starts at indices[y * width].
Gif EncodeGif(const std::vector<uint8_t>& indices, int width, int height,
              const GifColorType (&colors)[256]) {
    Gif gif;
    gif.width = width;
    gif.height = height;
    int error = 0;
    GifFileType* file = EGifOpen(&gif.bytes, AppendToVector, &error);
    ColorMapObject* map = GifMakeMapObject(256, colors);
    EGifPutScreenDesc(file, width, height, 8, 0, map);
    EGifPutImageDesc(file, 0, 0, width, height, false, nullptr);
    for (int y = 0; y < height; ++y)
        EGifPutLine(file, const_cast<GifPixelType*>(&indices[size_t(y) * width]), width);
    EGifCloseFile(file, &error);
    GifFreeMapObject(map);
    return gif;
}

// The photograph in a 3-3-2 colour cube: noisy, so codes are short and many.
const Gif& PhotoGif() {
    // A function-local static, so the file is loaded and encoded once, on the first call, and
    // every benchmark run reuses the same bytes outside timing.
    static Gif gif = [] {
        SelectPixelFormat(32);
        ImageFile earth;
        earth.Load(EARTH);
        std::vector<uint8_t> indices(size_t(earth.width) * earth.height);
        for (size_t i = 0; i < indices.size(); ++i) {
            const uint8_t* p = earth.data + 3 * i;
            // Reads three bytes per pixel and keeps the top three bits of p[2], three of p[1] and
            // two of p[0]; {255, 255, 255} gives 0xE0 | 0x1C | 0x03 = 0xFF.
            indices[i] = uint8_t((p[2] & 0xE0) | ((p[1] >> 3) & 0x1C) | (p[0] >> 6));
        }
        GifColorType colors[256];
        for (int i = 0; i < 256; ++i)
            colors[i] = {GifByteType(i & 0xE0), GifByteType((i << 3) & 0xE0),
                         GifByteType((i << 6) & 0xC0)};
        return EncodeGif(indices, earth.width, earth.height, colors);
    }();
    return gif;
}

// A 1024 x 1024 drawing of flat bands and boxes: long strings, few codes.
const Gif& FlatGif() {
    static Gif gif = [] {
        const int size = 1024;
        std::vector<uint8_t> indices(size_t(size) * size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                indices[size_t(y) * size + x] = uint8_t(((x / 64) ^ (y / 48)) * 7 + (y / 200));
        GifColorType colors[256];
        for (int i = 0; i < 256; ++i)
            colors[i] = {GifByteType(i), GifByteType(255 - i), GifByteType(i * 3)};
        return EncodeGif(indices, size, size, colors);
    }();
    return gif;
}

// Argument 0 picks the photo; any other value picks the flat drawing.
const Gif& GifByIndex(int64_t which) {
    return which == 0 ? PhotoGif() : FlatGif();
}
const char* GifName(int64_t which) {
    return which == 0 ? "photo" : "flat";
}

// Items are decoded pixels and bytes are the compressed file size, so the two rates read as pixels
// and input bytes per second.
void SetPixelCounters(benchmark::State& state, int64_t pixels, int64_t fileBytes) {
    state.SetItemsProcessed(state.iterations() * pixels);
    state.SetBytesProcessed(state.iterations() * fileBytes);
}

void GifOurs(benchmark::State& state) {
    const Gif& gif = GifByIndex(state.range(0));
    // The second argument, 32 or 16, is set with SelectPixelFormat before any decode.
    SelectPixelFormat(int(state.range(1)));
    state.SetLabel(GifName(state.range(0)));
    for (auto _ : state) {
        // A fresh ImageFile each pass, so freeing its result is timed along with the decode.
        ImageFile image;
        if (!ReadGif(image, gif.bytes.data(), gif.bytes.size()))
            state.SkipWithError("decoding failed");
        benchmark::DoNotOptimize(image.data);
    }
    SetPixelCounters(state, int64_t(gif.width) * gif.height, int64_t(gif.bytes.size()));
}

struct MemoryReader {
    const std::vector<uint8_t>* bytes;
    size_t at;
};

int ReadFromMemory(GifFileType* file, GifByteType* out, int length) {
    auto* reader = static_cast<MemoryReader*>(file->UserData);
    // Hands over at most what remains; since at only grows by n, it never passes the end, and a
    // read there returns 0.
    size_t n = std::min(size_t(length), reader->bytes->size() - reader->at);
    std::memcpy(out, reader->bytes->data() + reader->at, n);
    reader->at += n;
    return int(n);
}

// giflib's whole-file decode into palette indices (no colour conversion).
void GifGiflib(benchmark::State& state) {
    const Gif& gif = GifByIndex(state.range(0));
    state.SetLabel(GifName(state.range(0)));
    for (auto _ : state) {
        // The reader restarts at byte 0 each pass, because giflib consumes it.
        MemoryReader reader{&gif.bytes, 0};
        int error = 0;
        GifFileType* file = DGifOpen(&reader, ReadFromMemory, &error);
        if (!file || DGifSlurp(file) != GIF_OK)
            state.SkipWithError("giflib failed");
        benchmark::DoNotOptimize(file->SavedImages[0].RasterBits);
        DGifCloseFile(file, &error);
    }
    SetPixelCounters(state, int64_t(gif.width) * gif.height, int64_t(gif.bytes.size()));
}

BENCHMARK(GifGiflib)->Arg(0)->Arg(1);
BENCHMARK(GifOurs)->Args({0, 32})->Args({0, 16})->Args({1, 32})->Args({1, 16});

// --- JPEG ---------------------------------------------------------------------------------

void JpegOurs(benchmark::State& state) {
    SelectPixelFormat(int(state.range(0)));
    int64_t pixels = 0;
    for (auto _ : state) {
        ImageFile image;
        if (!image.Load(EARTH))
            state.SkipWithError("no earth.jpg (install xplanet-images)");
        // Kept from the last pass for the item rate.
        pixels = int64_t(image.width) * image.height;
    }
    state.SetItemsProcessed(state.iterations() * pixels);
}

// libjpeg reading the same file by itself, into red, green, blue rows
// (argument 24) or, as a 16-bit screen wants them, 5-6-5 words (argument 16).
void JpegLibjpeg(benchmark::State& state) {
    bool words = state.range(0) == 16;
    std::vector<uint8_t> out;
    int64_t pixels = 0;
    for (auto _ : state) {
        // The file is opened and closed each pass, just as JpegOurs loads it from disk each pass.
        FILE* file = std::fopen(EARTH, "rb");
        if (!file) {
            state.SkipWithError("no earth.jpg (install xplanet-images)");
            break;
        }
        jpeg_decompress_struct info;
        jpeg_error_mgr errors;
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_stdio_src(&info, file);
        jpeg_read_header(&info, TRUE);
        // JCS_RGB565 is libjpeg-turbo's 16-bit output; dithering is turned off for both output
        // kinds.
        info.out_color_space = words ? JCS_RGB565 : JCS_RGB;
        info.dither_mode = JDITHER_NONE;
        jpeg_start_decompress(&info);
        // Bytes per output row: 2 per pixel for 5-6-5 words, 3 for red, green, blue.
        size_t row = size_t(info.output_width) * (words ? 2 : 3);
        out.resize(row * info.output_height);
        // Reads up to 16 rows per call into their places in out. The loop tests output_scanline
        // rather than counting calls, so a call that returns fewer rows is simply followed by
        // another. With a 1000-row image the last call asks for 8.
        while (info.output_scanline < info.output_height) {
            JSAMPROW rows[16];
            JDIMENSION n = std::min<JDIMENSION>(16, info.output_height - info.output_scanline);
            for (JDIMENSION r = 0; r < n; ++r)
                rows[r] = out.data() + (info.output_scanline + r) * row;
            jpeg_read_scanlines(&info, rows, n);
        }
        jpeg_finish_decompress(&info);
        // Read before jpeg_destroy_decompress releases the decoder.
        pixels = int64_t(info.output_width) * info.output_height;
        jpeg_destroy_decompress(&info);
        std::fclose(file);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * pixels);
}

BENCHMARK(JpegLibjpeg)->Arg(24)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(JpegOurs)->Arg(32)->Arg(16)->Unit(benchmark::kMillisecond);

// --- Bitmaps of 1024 x 1024 -------------------------------------------------------------

constexpr int SIDE = 1024;

// A 1024 x 1024 image in the stored format of `bits` per pixel.
void MakeImage(ImageFile& image, int bits) {
    // The third argument is bytes per pixel, so 24 bits gives 3 and 1024 * 1024 * 3 bytes.
    image.AllocateFrame(SIDE, SIDE, bits / 8);
    image.kind = ImageFile::KIND_BMP;
    image.bitsPerPixel = int16_t(bits);
    for (int32_t i = 0; i < image.numBytes; ++i)
        image.data[i] = uint8_t(i * 7 + (i >> 11));
    if (bits == 8) {
        // 8-bit images also get a 256-entry palette of 4-byte entries, zeroed by calloc.
        image.palette = static_cast<uint8_t*>(std::calloc(256, 4));
        image.numColors = 256;
    }
}

// args: screen depth, image bits per pixel
void BitmapCreateFromImage(benchmark::State& state) {
    SelectPixelFormat(int(state.range(0)));
    ImageFile image;
    MakeImage(image, int(state.range(1)));
    Bitmap bitmap;
    for (auto _ : state) {
        // Rebuilt into the same bitmap each pass; the rate counts its output bytes, for comparison
        // with MemcpyBitmapBytes.
        bitmap.CreateFromImage(0, 0, image, 0);
        benchmark::DoNotOptimize(bitmap.buffer);
    }
    state.SetBytesProcessed(state.iterations() * bitmap.numBytes);
}

// The same number of output bytes copied by memcpy.
void MemcpyBitmapBytes(benchmark::State& state) {
    // The argument is output bytes per pixel, 2 or 4, as for 16- and 32-bit screens: 1024 * 1024 *
    // 4 is 4 MiB a copy.
    size_t bytes = size_t(SIDE) * SIDE * size_t(state.range(0));
    std::vector<uint8_t> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(bytes));
}

void BitmapDraw(benchmark::State& state) {
    SelectPixelFormat(int(state.range(0)));
    ImageFile image;
    MakeImage(image, 24);
    // Converted once before timing, so each pass measures only Draw onto the 1024 x 1024 surface.
    Bitmap bitmap(0, 0, image, 0);
    Surface surface;
    surface.Create(SIDE, SIDE, DDSCAPS_SYSTEMMEMORY, -1, false);
    for (auto _ : state) {
        bitmap.Draw(surface);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * bitmap.numBytes);
}

BENCHMARK(MemcpyBitmapBytes)->Arg(2)->Arg(4);
// Pairs of screen depth and image bits per pixel.
BENCHMARK(BitmapCreateFromImage)
    ->Args({32, 24})
    ->Args({32, 8})
    ->Args({16, 24})
    ->Args({16, 16})
    ->Args({24, 24});
BENCHMARK(BitmapDraw)->Arg(32)->Arg(16);

} // namespace
