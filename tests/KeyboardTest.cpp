/*
 * Tests the keyboard poller against scripted input. The shared shell fixture starts input, and
 * each test then sets key bytes, read failures or acquire failures in ScriptedInput's static
 * tables before calling Keyboard::Poll and checking which keys Keyboard reports as down. The
 * scripted tables are shared state, so the retry test clears its failures and reinitialises the
 * keyboard before each next case.
 */
#include "ShellTestSupport.h"

#include "input/Keyboard.h"
#include "platform/ScanCodes.h"
#include "platform/ScriptedInput.h"

namespace {

class KeyboardTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Every test needs an acquired keyboard device, and ASSERT here stops the test before its
        // body if input cannot start.
        ASSERT_TRUE(StartInput());
    }
};

TEST_F(KeyboardTest, AHeldKeyIsDownInEveryFrame) {
    // 0x80 marks a key as pressed in the scripted key table, and zero marks it released.
    platform::ScriptedInput::keys[platform::DIK_B] = 0x80;
    for (int frame = 0; frame < 5; ++frame) {
        ASSERT_TRUE(Keyboard::Poll());
        EXPECT_TRUE(Keyboard::IsDown(platform::DIK_B)) << "frame " << frame;
        EXPECT_FALSE(Keyboard::IsDown(platform::DIK_S));
    }
    platform::ScriptedInput::keys[platform::DIK_B] = 0;
    ASSERT_TRUE(Keyboard::Poll());
    EXPECT_FALSE(Keyboard::IsDown(platform::DIK_B));
}

TEST_F(KeyboardTest, LostInputIsReacquiredAtMostTenTimes) {
    struct Case {
        int32_t lostReads;
        bool polled;
    };
    // Up to ten lost reads are followed by a good eleventh read, so the poll succeeds. From eleven
    // on, every read is lost and the poll fails. For thirty lost reads, 30 - 11 = 19 scripted
    // failures remain unused.
    for (const Case& c : {Case{1, true}, Case{10, true}, Case{11, false}, Case{30, false}}) {
        platform::ScriptedInput::keys[platform::DIK_W] = 0x80;
        platform::ScriptedInput::FailReads(platform::DeviceKind::Keyboard, c.lostReads,
                                           platform::DIERR_INPUTLOST);
        // Clearing the keys first makes IsDown show whether this poll wrote them, because a failed
        // poll leaves them all up.
        std::memset(Keyboard::keys, 0, sizeof Keyboard::keys);
        EXPECT_EQ(Keyboard::Poll(), c.polled) << c.lostReads << " lost reads";
        EXPECT_EQ(Keyboard::IsDown(platform::DIK_W), c.polled)
            << "a failed poll leaves the keys as they were";
        EXPECT_EQ(platform::ScriptedInput::failingReads[0], std::max(0, c.lostReads - 11))
            << "reads made: at most eleven";
        // Resetting the scripted failures and reinitialising keeps leftover failures, or an
        // unacquired device, from reaching the next case.
        platform::ScriptedInput::FailReads(platform::DeviceKind::Keyboard, 0, platform::DI_OK);
        ASSERT_TRUE(Keyboard::Init()) << "start again with an acquired device";
    }
}

TEST_F(KeyboardTest, FailedReadKeepsTheLastKeys) {
    platform::ScriptedInput::keys[platform::DIK_UP] = 0x80;
    ASSERT_TRUE(Keyboard::Poll());
    platform::ScriptedInput::keys[platform::DIK_UP] = 0;
    platform::ScriptedInput::FailReads(platform::DeviceKind::Keyboard, 1,
                                       platform::DIERR_NOTACQUIRED);
    EXPECT_FALSE(Keyboard::Poll()) << "errors other than lost input are not retried";
    EXPECT_TRUE(Keyboard::IsDown(platform::DIK_UP));
}

TEST_F(KeyboardTest, RecoveryStopsWhenTheDeviceCannotBeAcquired) {
    platform::ScriptedInput::FailReads(platform::DeviceKind::Keyboard, 1,
                                       platform::DIERR_INPUTLOST);
    // The first read reports lost input and reacquiring is refused, so Poll gives up instead of
    // retrying.
    platform::ScriptedInput::acquireFails[0] = true;
    EXPECT_FALSE(Keyboard::Poll());
}

TEST_F(KeyboardTest, ReleaseLeavesNoDevice) {
    EXPECT_TRUE(Keyboard::IsReady());
    EXPECT_TRUE(Keyboard::Release());
    EXPECT_FALSE(Keyboard::IsReady());
    // A second Release finds no device and returns false, and Poll without a device fails.
    EXPECT_FALSE(Keyboard::Release());
    EXPECT_FALSE(Keyboard::Poll());
}

} // namespace
