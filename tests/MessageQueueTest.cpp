/*
 * Tests the platform message queue with the ShellTest fixture. Messages come out in posting order.
 * Once kMessageQueueCapacity messages are held, PostMessage and PostQuitMessage are refused
 * without losing the queued messages. A message for a null window dispatches to 0.
 */
#include "ShellTestSupport.h"

#include "platform/MessageQueue.h"

namespace {

using MessageQueueTest = ShellTest;

TEST_F(MessageQueueTest, MessagesComeOutInTheOrderTheyWerePosted) {
    for (uintptr_t i = 0; i < 5; ++i)
        ASSERT_TRUE(platform::PostMessage(nullptr, 0x0400, i, intptr_t(i) * 10));
    platform::Message message;
    for (uintptr_t i = 0; i < 5; ++i) {
        ASSERT_TRUE(platform::PeekMessage(message));
        EXPECT_EQ(message.wParam, i);
        EXPECT_EQ(message.lParam, intptr_t(i) * 10);
    }
    // Peeking an empty queue returns false.
    EXPECT_FALSE(platform::PeekMessage(message));
}

TEST_F(MessageQueueTest, AFullQueueRefusesMoreAndKeepsWhatItHolds) {
    for (int32_t i = 0; i < platform::kMessageQueueCapacity; ++i)
        ASSERT_TRUE(platform::PostMessage(nullptr, 0x0400, uintptr_t(i), 0));
    EXPECT_FALSE(platform::PostMessage(nullptr, 0x0401, 0, 0));
    // PostQuitMessage is refused too when the queue is full.
    EXPECT_FALSE(platform::PostQuitMessage(0));
    platform::Message message;
    int32_t count = 0;
    while (platform::PeekMessage(message)) {
        // The messages held are exactly those posted before the queue filled, in order.
        EXPECT_EQ(message.wParam, uintptr_t(count));
        ++count;
    }
    EXPECT_EQ(count, platform::kMessageQueueCapacity);
}

TEST_F(MessageQueueTest, MessagesForAWindowThatIsGoneAreDropped) {
    platform::Message message{nullptr, platform::WM_CLOSE, 0, 0};
    EXPECT_EQ(platform::DispatchMessage(message), 0);
}

} // namespace
