#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ImageFile;

namespace imagetest {

// Path of a file in the image fixtures folder.
std::string Fixture(const std::string& name);

std::vector<uint8_t> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// `bytes` with `replacement` written over them from offset `at` on.
std::vector<uint8_t> Patched(std::vector<uint8_t> bytes, size_t at,
                             const std::vector<uint8_t>& replacement);

// A binary PPM (P6) or PGM (P5) picture as red, green, blue triples.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};
Picture ReadNetpbm(const std::string& path);

// The red, green, blue of pixel (x, y) of frame 0 of `image` as the stored
// format holds it; for 16-bit words, the unpacked components of the word.
void StoredPixel(const ImageFile& image, int x, int y, int rgb[3]);

// What a stored format of `storedBits` keeps of an 8-bit colour: the colour
// itself, or for 16-bit words its packed and unpacked form at the current depth.
void AsStored(const uint8_t source[3], int storedBits, int rgb[3]);

// Compares every pixel of `image` with `picture` as the stored format keeps it.
// Returns "" when all match, otherwise the first difference.
std::string CompareWithPicture(const ImageFile& image, const Picture& picture);

// A loaded one-frame image of the given stored format whose byte i is
// `first` + i (mod 256); 8-bit images get a palette where entry i is
// red i, green 255 - i, blue i / 2, flags 4.
void MakeImage(ImageFile& image, int width, int height, int bitsPerPixel, int first = 0);

// Loads fixture `file` under each screen depth (15, 16, 24, 32) and hands the
// loaded image to `check`, with the file and depth named in any failure.
void LoadAtEveryDepth(const std::string& file, const std::function<void(const ImageFile&)>& check);

// The fields every GIF or JPEG load sets: one frame packed for the screen, no palette.
void ExpectScreenFormat(const ImageFile& image, int kind);

// Selects a screen depth for one test and returns to "no screen" afterwards.
class ScreenDepth {
  public:
    explicit ScreenDepth(int bits);
    ~ScreenDepth();
};

// A temporary folder removed with everything in it at the end of the test.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  private:
    std::string dir_;
};

} // namespace imagetest
