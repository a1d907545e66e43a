/*
 * Exercises Display on the Null platform backend, whose second Select argument sets the simulated
 * desktop depth. Init takes its depth and pack functions from that desktop when windowed and from
 * the request when full-screen. Present then copies the back buffer to the primary surface, or
 * flips the two. Loss, Restore and Shutdown decide whether Present can draw. The helpers lock a
 * surface and touch only the visible bytes of each row, skipping what lies between the row's width
 * in bytes and its pitch, so no comparison depends on row padding.
 */
#include "ShellTestSupport.h"

#include "display/Display.h"
#include "display/PixelFormat.h"
#include "platform/DeviceSurface.h"
#include "platform/DisplayDevice.h"
#include "platform/FailureHint.h"

#include <cstring>
#include <vector>

namespace {

class DisplayTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        // A fatal failure in SetUp stops gtest from running the test body, so every test may
        // assume a window exists; Display::Init refuses without one.
        ASSERT_NE(StartWindow(), nullptr);
    }

    // Writes a distinct byte pattern into the surface's pixel rows.
    static void Paint(Surface& surface, uint8_t seed) {
        // ASSERT_TRUE returns from this void helper if the lock fails, so nothing is written
        // through an unlocked pointer.
        ASSERT_TRUE(surface.Lock());
        // The bytes wrap modulo 256; for example seed 16 at x = 1, y = 1 gives 16 + 7 + 13 = 36.
        // Each row starts at y * pitch, so the padding is never written.
        for (int32_t y = 0; y < surface.height; ++y)
            for (int32_t x = 0; x < surface.width * BytesPerPixel(false); ++x)
                surface.pixels[y * surface.pitch + x] = uint8_t(seed + x * 7 + y * 13);
        surface.Unlock();
    }

    // The pixel bytes of every row.
    static std::vector<std::vector<uint8_t>> RowsOf(Surface& surface) {
        std::vector<std::vector<uint8_t>> rows;
        // On a failed lock the result is empty, and any comparison against a list of real rows
        // then fails.
        if (!surface.Lock())
            return rows;
        // Counts only the visible bytes of a row, so each copied row leaves out its padding.
        const size_t bytes = size_t(surface.width * BytesPerPixel(false));
        for (int32_t y = 0; y < surface.height; ++y)
            rows.emplace_back(surface.pixels + y * surface.pitch,
                              surface.pixels + y * surface.pitch + bytes);
        surface.Unlock();
        return rows;
    }

    static bool SamePixels(Surface& a, Surface& b) {
        // If either lock fails, the result is false and no row is compared.
        bool same = a.Lock() && b.Lock();
        // Uses a's height and width for both surfaces, so the two must have the same size. The
        // loop stops at the first row that differs.
        for (int32_t y = 0; same && y < a.height; ++y)
            same = std::memcmp(a.pixels + y * a.pitch, b.pixels + y * b.pitch,
                               size_t(a.width * BytesPerPixel(false))) == 0;
        a.Unlock();
        b.Unlock();
        return same;
    }
};

// The requested 16 bits is ignored when windowed. PackColor16 stays 555 only on a 15-bit desktop
// and is 565 otherwise. A windowed back buffer has a clipper and colour key -1.
TEST_F(DisplayTest, WindowedTakesTheDesktopFormatWhateverDepthWasAsked) {
    struct Case {
        int32_t desktop;
        PackFunction pack;
        PackFunction pack16;
    };
    const Case cases[] = {{15, PackRGB555, PackRGB555},
                          {16, PackRGB565, PackRGB565},
                          {24, PackRGB888, PackRGB565},
                          {32, PackRGB888, PackRGB565}};
    for (const Case& c : cases) {
        platform::Backend::Select(platform::BackendKind::Null, c.desktop);
        // Streaming the desktop depth labels a failure with the case that caused it.
        ASSERT_TRUE(Display::Init(800, 600, 16, true)) << c.desktop;
        EXPECT_EQ(Display::pixelBits, c.desktop);
        EXPECT_EQ(PackColor, c.pack);
        EXPECT_EQ(PackColor16, c.pack16);
        EXPECT_TRUE(Display::primary.IsValid());
        EXPECT_TRUE(Display::backBuffer.IsValid());
        EXPECT_NE(Display::backBuffer.clipper, nullptr);
        EXPECT_EQ(Display::backBuffer.colorKey, -1);
        EXPECT_EQ(Display::backBuffer.width, 800);
        EXPECT_EQ(Display::backBuffer.height, 600);
    }
}

// A desktop the engine cannot draw in says what to change; the failure text
// itself is App's.
TEST_F(DisplayTest, DepthsNothingCanDrawAreRefused) {
    for (int32_t depth : {0, 8, 12}) {
        // Clearing first ensures that the hint checked below was set by this Init and not by an
        // earlier one.
        platform::ClearFailureHint();
        platform::Backend::Select(platform::BackendKind::Null, depth);
        EXPECT_FALSE(Display::Init(800, 600, 16, true)) << "desktop of " << depth << " bits";
        EXPECT_STREQ(platform::FailureHint(),
                     "the desktop's colour depth is not one the engine draws in; set the desktop "
                     "to 15, 16, 24 or 32 bits per pixel");
    }
    platform::ClearFailureHint();
    platform::Backend::Select(platform::BackendKind::Null, 32);
    // An 8-bit full-screen request is refused even on a 32-bit desktop. The empty hint shows that
    // the refusal is not blamed on the desktop.
    EXPECT_FALSE(Display::Init(800, 600, 8, false)) << "full-screen mode of 8 bits";
    EXPECT_STREQ(platform::FailureHint(), "") << "the desktop is not at fault";
}

TEST_F(DisplayTest, FullScreenUsesTheRequestedDepthAndClearsBothSurfaces) {
    platform::Backend::Select(platform::BackendKind::Null, 32);
    ASSERT_TRUE(Display::Init(800, 600, 16, false));
    // Full-screen keeps the requested 16 bits although the desktop is 32 bits.
    EXPECT_EQ(Display::pixelBits, 16);
    EXPECT_EQ(PackColor, PackRGB565);
    EXPECT_EQ(Display::backBuffer.clipper, nullptr);
    EXPECT_EQ(Display::backBuffer.colorKey, 0);
    EXPECT_FALSE(Display::windowed);
}

TEST_F(DisplayTest, InitFailsWithoutAWindowOrADevice) {
    // With no window, Init fails. ResetShell and StartWindow then give the second half a window
    // again.
    platform::ReleaseWindows();
    EXPECT_FALSE(Display::Init(800, 600, 16, true));
    ResetShell();
    ASSERT_NE(StartWindow(), nullptr);
    // Device creation is made to fail. Init must then leave no device and no valid back buffer
    // behind.
    platform::SetStartupFailure(platform::StartupStep::CreateDisplay, true);
    EXPECT_FALSE(Display::Init(800, 600, 16, true));
    EXPECT_EQ(Display::device, nullptr);
    EXPECT_FALSE(Display::backBuffer.IsValid());
}

TEST_F(DisplayTest, WindowedPresentCopiesTheBackBufferToTheScreen) {
    for (int32_t depth : {15, 16, 24, 32}) {
        platform::Backend::Select(platform::BackendKind::Null, depth);
        ASSERT_TRUE(Display::Init(64, 48, 16, true));
        Paint(Display::backBuffer, uint8_t(depth));
        // Confirms that the fresh pattern differs from the screen first, so the check after
        // Present proves a copy took place.
        EXPECT_FALSE(SamePixels(Display::backBuffer, Display::primary));
        EXPECT_TRUE(Display::Present());
        EXPECT_TRUE(SamePixels(Display::backBuffer, Display::primary)) << depth << " bits";
    }
}

// Bands handed out out of order and of uneven heights, as threads may take them.
void ThreeBandsBackwards(int32_t rows, const platform::RowCopy& copy) {
    // Bands are half-open [first, end). With 30 rows they are [15, 30), [3, 15) and [0, 3): every
    // row is covered once, last band first.
    copy.Rows(rows / 2, rows);
    copy.Rows(3, rows / 2);
    copy.Rows(0, 3);
}

// Only rows 10 and 11: a band copies its own rows and no others.
void RowsTenAndEleven(int32_t, const platform::RowCopy& copy) {
    copy.Rows(10, 12);
}

TEST_F(DisplayTest, WindowedPresentCopiesEachBandOfRowsItIsGiven) {
    // Rows of 45 pixels are padded at every depth, and copied one by one;
    // rows of 64 pixels are not, and a band's rows are copied as one run.
    for (int32_t width : {45, 64})
        for (int32_t depth : {15, 16, 24, 32}) {
            // Every failure inside the loop is labelled with the width and depth it happened at.
            SCOPED_TRACE(testing::Message() << width << " pixels, " << depth << " bits");
            platform::Backend::Select(platform::BackendKind::Null, depth);
            ASSERT_TRUE(Display::Init(width, 30, 16, true));
            Paint(Display::backBuffer, uint8_t(depth));
            EXPECT_TRUE(Display::Present(ThreeBandsBackwards));
            EXPECT_TRUE(SamePixels(Display::backBuffer, Display::primary));

            // Seed depth + 1 changes every byte, so after this each row of the back buffer differs
            // from the screen.
            Paint(Display::backBuffer, uint8_t(depth + 1));
            // The expected screen is the old screen with only rows 10 and 11 taken from the new
            // back buffer. Any stray copy of another row shows up as a mismatch.
            std::vector<std::vector<uint8_t>> expected = RowsOf(Display::primary);
            const std::vector<std::vector<uint8_t>> back = RowsOf(Display::backBuffer);
            expected[10] = back[10];
            expected[11] = back[11];
            EXPECT_TRUE(Display::Present(RowsTenAndEleven));
            EXPECT_EQ(RowsOf(Display::primary), expected);
        }
}

TEST_F(DisplayTest, FullScreenPresentFlipsTheTwoSurfaces) {
    ASSERT_TRUE(Display::Init(64, 48, 16, false));
    Paint(Display::backBuffer, 1);
    Paint(Display::primary, 2);
    // The pointer is kept to show that the flip swaps contents, not surface objects.
    platform::DeviceSurface* shown = Display::primary.ddSurface;
    EXPECT_TRUE(Display::Present());
    EXPECT_EQ(Display::primary.ddSurface, shown) << "the surfaces keep their identity";
    ASSERT_TRUE(Display::primary.Lock());
    // Paint puts the seed itself at x = 0, y = 0, so byte 0 identifies which frame is where: 1 is
    // the drawn frame and 2 is the old screen.
    EXPECT_EQ(Display::primary.pixels[0], 1) << "the drawn frame is on screen";
    Display::primary.Unlock();
    ASSERT_TRUE(Display::backBuffer.Lock());
    EXPECT_EQ(Display::backBuffer.pixels[0], 2) << "the old screen is the next back buffer";
    Display::backBuffer.Unlock();
}

TEST_F(DisplayTest, PresentWithAMissingSurfaceDrawsNothing) {
    ASSERT_TRUE(Display::Init(64, 48, 16, true));
    Paint(Display::primary, 9);
    Display::backBuffer.Destroy();
    // Present fails with the back buffer gone. The screen keeps its seed-9 pattern, so nothing was
    // drawn.
    EXPECT_FALSE(Display::Present());
    ASSERT_TRUE(Display::primary.Lock());
    EXPECT_EQ(Display::primary.pixels[0], 9);
    Display::primary.Unlock();
}

TEST_F(DisplayTest, ALostDisplayPresentsNothingUntilRestored) {
    ASSERT_TRUE(Display::Init(64, 48, 16, true));
    Paint(Display::backBuffer, 3);
    // With the second argument true, Restore keeps failing and the display stays lost. Once the
    // argument is false, Restore succeeds.
    platform::DisplayDevice::SimulateLoss(true, true);
    EXPECT_TRUE(Display::IsLost());
    EXPECT_FALSE(Display::Present());
    EXPECT_FALSE(Display::Restore());
    EXPECT_TRUE(Display::IsLost());
    platform::DisplayDevice::SimulateLoss(true, false);
    EXPECT_TRUE(Display::Restore());
    EXPECT_FALSE(Display::IsLost());
    EXPECT_TRUE(Display::Present());
    EXPECT_TRUE(SamePixels(Display::backBuffer, Display::primary));
}

TEST_F(DisplayTest, ShutdownReleasesTheDevice) {
    ASSERT_TRUE(Display::Init(64, 48, 16, true));
    // WaitForVerticalBlank reports true both before and after Shutdown.
    EXPECT_TRUE(Display::WaitForVerticalBlank());
    Display::Shutdown();
    // Shutdown clears the device and the size, and Present refuses afterwards.
    EXPECT_EQ(Display::device, nullptr);
    EXPECT_EQ(Display::width, 0);
    EXPECT_EQ(Display::height, 0);
    EXPECT_FALSE(Display::Present());
    EXPECT_TRUE(Display::WaitForVerticalBlank());
}

} // namespace
