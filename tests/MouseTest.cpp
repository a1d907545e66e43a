/*
 * These tests drive Mouse::Poll through scripted input, so each poll reads the motion set just
 * before it. A poll scales the relative motion by the speed and truncates toward zero. It adds the
 * result to the position and clamps each axis to the area, where an area of 0 leaves the axis
 * unbounded. The wheel adds up and the buttons are copied. A failed read leaves all of this state
 * as it was.
 */
#include "ShellTestSupport.h"

#include "input/Mouse.h"
#include "platform/ScriptedInput.h"

#include <climits>

namespace {

class MouseTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Poll can only read once input has started, so every test in this fixture needs this to
        // succeed.
        ASSERT_TRUE(StartInput());
    }

    // One poll that reports the given motion.
    static bool Move(int32_t x, int32_t y, int32_t z = 0) {
        platform::ScriptedInput::mouse.x = x;
        platform::ScriptedInput::mouse.y = y;
        platform::ScriptedInput::mouse.z = z;
        return Mouse::Poll();
    }
};

TEST_F(MouseTest, CursorStaysInsideTheArea) {
    struct Case {
        int32_t area, start, motion, expected;
    };
    // The largest position is area minus 1: for example, 790 + 30 = 820 clamps to 799, and 0 + 800
    // also clamps to 799. With area 0, 10 - 50 gives -40 unclamped.
    const Case cases[] = {
        {800, 790, 30, 799}, {800, 20, -50, 0},    {800, 400, 0, 400},
        {800, 0, 799, 799},  {800, 0, 800, 799},   {800, 799, -799, 0},
        {0, 10, -50, -40},   {0, 100, 5000, 5100}, // an area of 0 does not limit the axis
    };
    for (const Case& c : cases) {
        Mouse::areaWidth = Mouse::areaHeight = c.area;
        Mouse::x = Mouse::y = c.start;
        ASSERT_TRUE(Move(c.motion, c.motion));
        EXPECT_EQ(Mouse::x, c.expected) << c.area << " " << c.start << " " << c.motion;
        EXPECT_EQ(Mouse::y, c.expected) << c.area << " " << c.start << " " << c.motion;
        // dx keeps the raw motion even when the clamp shortens the actual step.
        EXPECT_EQ(Mouse::dx, c.motion);
    }
}

TEST_F(MouseTest, SpeedTimesMotionIsTruncatedTowardZero) {
    struct Case {
        float speed;
        int32_t motion, step;
    };
    // Truncation, not flooring: 0.5 * -3 = -1.5 becomes -1, and 0.5 * -1 = -0.5 becomes 0.
    const Case cases[] = {{0.5f, -1, 0},  {0.5f, -3, -1}, {0.5f, 3, 1},
                          {2.0f, -3, -6}, {1.0f, 7, 7},   {0.0f, 100, 0}};
    for (const Case& c : cases) {
        Mouse::speed = c.speed;
        // The position is reset for each case, because polls keep adding to it.
        Mouse::x = 400;
        Mouse::y = 300;
        ASSERT_TRUE(Move(c.motion, 0));
        EXPECT_EQ(Mouse::x - 400, c.step) << c.speed << " x " << c.motion;
        EXPECT_EQ(Mouse::y, 300);
    }
}

TEST_F(MouseTest, ExtremeSpeedsAndMotionNeverOverflowThePosition) {
    // With area 0, only the int range can limit the sum, so INT_MAX - 5 plus a huge step has to
    // saturate at INT_MAX.
    Mouse::areaWidth = Mouse::areaHeight = 0;
    Mouse::speed = 1e30f;
    Mouse::x = INT_MAX - 5;
    Mouse::y = INT_MIN + 5;
    ASSERT_TRUE(Move(INT_MAX, INT_MIN));
    EXPECT_EQ(Mouse::x, INT_MAX);
    EXPECT_EQ(Mouse::y, INT_MIN);
    // With a NaN speed, x must still read INT_MAX after the move.
    Mouse::speed = std::numeric_limits<float>::quiet_NaN();
    ASSERT_TRUE(Move(10, 10));
    EXPECT_EQ(Mouse::x, INT_MAX);
}

TEST_F(MouseTest, WheelAddsUpAndButtonsAreCopied) {
    platform::ScriptedInput::mouse.buttons[0] = 0x80;
    platform::ScriptedInput::mouse.buttons[3] = 0x80;
    ASSERT_TRUE(Move(0, 0, 120));
    ASSERT_TRUE(Move(0, 0, 240));
    ASSERT_TRUE(Move(0, 0, -120));
    // dz is the last poll's value alone, while wheel sums all three: 120 + 240 - 120 = 240.
    EXPECT_EQ(Mouse::dz, -120);
    EXPECT_EQ(Mouse::wheel, 240);
    EXPECT_EQ(Mouse::buttons[0], 0x80);
    EXPECT_EQ(Mouse::buttons[1], 0);
    EXPECT_EQ(Mouse::buttons[3], 0x80);
}

TEST_F(MouseTest, MotionIsRelativeSoAReadConsumesIt) {
    ASSERT_TRUE(Move(10, 0));
    // Nothing new is scripted, so this second read reports no motion. The x of 410 is the starting
    // x plus the earlier 10.
    ASSERT_TRUE(Mouse::Poll());
    EXPECT_EQ(Mouse::dx, 0);
    EXPECT_EQ(Mouse::x, 410);
}

TEST_F(MouseTest, FailedReadKeepsThePreviousState) {
    ASSERT_TRUE(Move(5, 6));
    // Only the next read fails, so dx stays 5 and x stays 405 from the previous move.
    platform::ScriptedInput::FailReads(platform::DeviceKind::Mouse, 1, platform::DIERR_NOTACQUIRED);
    platform::ScriptedInput::mouse.x = 50;
    EXPECT_FALSE(Mouse::Poll());
    EXPECT_EQ(Mouse::dx, 5);
    EXPECT_EQ(Mouse::x, 405);
}

TEST(MouseStartTest, InitNeedsTheInputServiceAndAWindow) {
    ResetShell();
    // ResetShell leaves no input service, so Init fails at its first need.
    EXPECT_FALSE(Mouse::Init()) << "no input service";
    ASSERT_TRUE(Input::Init());
    EXPECT_FALSE(Mouse::Init()) << "no window";
    EXPECT_TRUE(Mouse::IsReady()) << "the device made before the failing step stays";
    EXPECT_FALSE(Mouse::Poll()) << "a device that was never acquired cannot be read";
    // Release succeeds only while a device exists, so a second call returns false.
    EXPECT_TRUE(Mouse::Release());
    EXPECT_FALSE(Mouse::Release());
    ResetShell();
}

} // namespace
