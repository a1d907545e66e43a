/*
 * Checks the mapping from SDL scancodes to the shell's one-byte key codes in three ways: a table
 * of named keys with the code each must give, a sweep over the whole SDL range that counts the
 * mapped keys and checks that their codes are distinct, and values outside the layout or outside
 * the range that must give 0.
 */
#include "platform/ScanCodes.h"
#include "platform/sdl/SdlScanCodes.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// SDL scancodes are the USB HID keyboard usage numbers.
constexpr int kSdlScancodeCount = 512;

TEST(ScanCodesTest, KeysMapToTheirScanCodes) {
    struct Case {
        int sdl;
        uint8_t code;
        const char* key;
    };
    const Case cases[] = {
        {41, 0x01, "Escape"},
        {26, 0x11, "W"},
        {22, 0x1F, "S"},
        {5, 0x30, "B"},
        {54, 0x33, "comma"},
        {55, 0x34, "period"},
        {82, 0xC8, "up"},
        {80, 0xCB, "left"},
        {79, 0xCD, "right"},
        {81, 0xD0, "down"},
        {88, 0x9C, "keypad enter"},
        {230, 0xB8, "right alt"},
        {69, 0x58, "F12"},
        {101, 0xDD, "menu"},
        {100, 0x56, "ISO extra key"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::ScanCodeFromSdl(c.sdl), c.code) << c.key;
}

TEST(ScanCodesTest, EveryKeyOfTheStandardLayoutHasItsOwnCode) {
    std::set<uint8_t> codes;
    int mapped = 0;
    for (int sdl = 0; sdl < kSdlScancodeCount; ++sdl) {
        // A result of 0 means unmapped, so this test both filters and counts here; the set drops
        // repeated codes, so its size matching the count shows each code is used once.
        if (uint8_t code = platform::ScanCodeFromSdl(sdl)) {
            ++mapped;
            codes.insert(code);
        }
    }
    EXPECT_EQ(mapped, 105) << "104 keys and the extra key of 105-key keyboards";
    EXPECT_EQ(codes.size(), size_t(mapped)) << "no two keys share a code";
}

TEST(ScanCodesTest, KeysOutsideTheLayoutAndBadValuesGiveZero) {
    // 0 unknown, 127 mute, 258 a media key.
    for (int sdl : {0, 127, 258, -1, kSdlScancodeCount, 1 << 30})
        EXPECT_EQ(platform::ScanCodeFromSdl(sdl), 0) << sdl;
}

} // namespace
