#include "image/JpegReader.h"

#include "display/Display.h"
#include "display/PixelFormat.h"
#include "image/ImageFile.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

namespace {

// Rows handed to the library in one call; it fills as many as it can.
constexpr int ROWS_PER_CALL = 16;

struct ErrorManager {
    jpeg_error_mgr standard;
    jmp_buf recovery;
};

// Fatal errors jump back to the reader instead of ending the program.
[[noreturn]] void JumpToRecovery(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->recovery, 1);
}

void SourceStart(j_decompress_ptr) {}
void SourceEnd(j_decompress_ptr) {}

// The whole file is already in the buffer. Running out means the file was cut
// short: hand the library an end-of-image marker, as its own sources do, so
// it finishes the picture instead of reading past the file.
boolean SourceFill(j_decompress_ptr info) {
    static const JOCTET endOfImage[2] = {0xFF, JPEG_EOI};
    WARNMS(info, JWRN_JPEG_EOF);
    info->src->next_input_byte = endOfImage;
    info->src->bytes_in_buffer = 2;
    return TRUE;
}

// A marker that asks to skip past the end of the file skips to the end; the
// next read then meets the end-of-image marker above.
void SourceSkip(j_decompress_ptr info, long count) {
    jpeg_source_mgr* src = info->src;
    if (count <= 0)
        return;
    size_t skipped = size_t(count) < src->bytes_in_buffer ? size_t(count) : src->bytes_in_buffer;
    src->next_input_byte += skipped;
    src->bytes_in_buffer -= skipped;
}

// A source over the first bytes of a file that suspends when they run out,
// so reading the header can tell "need more" from a broken file.
boolean SourceSuspend(j_decompress_ptr) {
    return FALSE;
}

void UseBytes(jpeg_decompress_struct& info, jpeg_source_mgr& source, const uint8_t* bytes,
              size_t size, boolean (*fill)(j_decompress_ptr)) {
    source.next_input_byte = bytes;
    source.bytes_in_buffer = size;
    source.init_source = SourceStart;
    source.fill_input_buffer = fill;
    source.skip_input_data = SourceSkip;
    source.resync_to_restart = jpeg_resync_to_restart;
    source.term_source = SourceEnd;
    info.src = &source;
}

// Decodes into image.data. Kept free of objects with destructors: a fatal
// library error longjmps out of the middle of it.
bool Decode(ImageFile& image, jpeg_decompress_struct& info, jpeg_source_mgr& source,
            const uint8_t* bytes, size_t size) {
    UseBytes(info, source, bytes, size, SourceFill);

    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return false;
    int32_t stored = BytesPerPixel(true);
    bool packed = stored == 2 && Display::pixelBits == 15;
    // Three-byte screens take the library's blue, green, red rows as they come
    // and 5-6-5 screens its 5-6-5 words (undithered, so the top bits of each
    // component, as PackRGB565 keeps them); 5-5-5 ones pack red, green, blue
    // rows. Greyscale expands to equal components either way.
    info.out_color_space = stored == 3 ? JCS_EXT_BGR : packed ? JCS_RGB : JCS_RGB565;
    info.dither_mode = JDITHER_NONE;
    jpeg_calc_output_dimensions(&info);
    if (info.output_width > INT32_MAX || info.output_height > INT32_MAX ||
        !image.AllocateFrame(int32_t(info.output_width), int32_t(info.output_height), stored))
        return false;
    jpeg_start_decompress(&info);

    size_t rowSamples = size_t(info.output_width) * size_t(info.output_components);
    JSAMPARRAY spare =
        packed ? (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                           JDIMENSION(rowSamples), ROWS_PER_CALL)
               : nullptr;

    size_t rowBytes = size_t(image.width) * size_t(stored);
    JSAMPROW rows[ROWS_PER_CALL];
    while (info.output_scanline < info.output_height) {
        JDIMENSION first = info.output_scanline;
        JDIMENSION want = info.output_height - first;
        if (want > ROWS_PER_CALL)
            want = ROWS_PER_CALL;
        for (JDIMENSION r = 0; r < want; ++r)
            rows[r] = packed ? spare[r] : image.data + (first + r) * rowBytes;
        JDIMENSION got = jpeg_read_scanlines(&info, rows, want);
        if (got == 0)
            return false;
        for (JDIMENSION r = 0; packed && r < got; ++r)
            PackTriples<Pixel555, 0, 1, 2>(spare[r], image.data + (first + r) * rowBytes,
                                           size_t(image.width));
    }
    jpeg_finish_decompress(&info);
    return true;
}

// Kept free of objects with destructors, like Decode.
bool ReadHeaderSize(jpeg_decompress_struct& info, jpeg_source_mgr& source, const uint8_t* bytes,
                    size_t size, int64_t& pixels) {
    UseBytes(info, source, bytes, size, SourceSuspend);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return false;
    pixels = int64_t(info.image_width) * int64_t(info.image_height);
    return true;
}

// Runs `body` on a fresh decompressor. A fatal library error jumps back here,
// so `body` must be free of objects with destructors.
template <typename Body> bool RunGuarded(const Body& body) {
    jpeg_decompress_struct info;
    jpeg_source_mgr source;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.standard);
    errors.standard.error_exit = JumpToRecovery;
    if (setjmp(errors.recovery)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    bool ok = body(info, source);
    jpeg_destroy_decompress(&info);
    return ok;
}

} // namespace

bool PeekJpegSize(const uint8_t* bytes, size_t size, int64_t& pixels) {
    if (!bytes || size == 0)
        return false;
    return RunGuarded([&](jpeg_decompress_struct& info, jpeg_source_mgr& source) {
        return ReadHeaderSize(info, source, bytes, size, pixels);
    });
}

bool ReadJpeg(ImageFile& image, const uint8_t* bytes, size_t size) {
    if (!bytes || size == 0)
        return false;
    bool ok = RunGuarded([&](jpeg_decompress_struct& info, jpeg_source_mgr& source) {
        return Decode(image, info, source, bytes, size);
    });
    if (!ok)
        return false;

    image.MarkScreenFormat(ImageFile::KIND_JPEG);
    image.transparent = 0;
    return true;
}
