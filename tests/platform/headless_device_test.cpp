/*
 * Drives the platform functions for time, sound, pointer input, program end and random numbers
 * through a HeadlessDevice, whose clock is virtual, so exact times can be asserted without real
 * waiting. The fixture installs its device with setDevice before it calls initgraph. The tests
 * then move the clock with delay or queue pointer events, and check what the functions return or
 * throw and what the device logged.
 */
#include <gtest/gtest.h>

#include "platform/device.h"
#include "platform/graphics.h"
#include "platform/headless_device.h"

using namespace platform;

namespace {

struct HeadlessFixture : ::testing::Test {
    HeadlessDevice dev{320, 200};
    void SetUp() override {
        setDevice(&dev);
        int driver = Detect, mode = 0;
        initgraph(driver, mode, " ");
    }
};

TEST_F(HeadlessFixture, ClockStartsAtTenAndFollowsVirtualTime) {
    TimeOfDay t;
    gettime(t);
    EXPECT_EQ(t.hour, 10);
    EXPECT_EQ(t.minute, 0);
    // 61'250 ms is 1 minute, 1 second and 250 ms, which gettime reports as 25 hundredths.
    delay(61'250);
    gettime(t);
    EXPECT_EQ(t.minute, 1);
    EXPECT_EQ(t.second, 1);
    EXPECT_EQ(t.hundredths, 25);
    EXPECT_DOUBLE_EQ(dev.now(), 61'250);
}

TEST_F(HeadlessFixture, SleepHookSeesEveryWaitBeforeTheClockMoves) {
    std::vector<std::pair<int, double>> seen;
    dev.onSleep = [&](int ms) { seen.emplace_back(ms, dev.now()); };
    delay(1500);
    delay(0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(1500, 0.0));
    EXPECT_EQ(seen[1], std::make_pair(0, 1500.0));
}

TEST_F(HeadlessFixture, TonesAreLoggedWithStartAndLength) {
    delay(100);
    sound(220);
    delay(200);
    nosound();
    ASSERT_EQ(dev.tones().size(), 1u);
    EXPECT_EQ(dev.tones()[0].hertz, 220);
    EXPECT_DOUBLE_EQ(dev.tones()[0].startMs, 100);
    EXPECT_DOUBLE_EQ(dev.tones()[0].lengthMs, 200);
}

TEST_F(HeadlessFixture, PointerIsClampedToItsRange) {
    ASSERT_TRUE(mouseReset());
    mouseSetRangeX(10, 100);
    mouseSetRangeY(20, 50);
    dev.queuePointer(PointerState{1, 500, 0});
    int b, x, y;
    mouseRead(b, x, y);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 20);
}

TEST_F(HeadlessFixture, EventsDueLaterWaitForTheClock) {
    dev.queuePointer(PointerState{1, 5, 5});
    dev.queuePointer(PointerState{0, 5, 5}, 1000);
    int b, x, y;
    mouseRead(b, x, y);
    EXPECT_EQ(b, 1);  // the release is not due yet
    delay(999);
    mouseRead(b, x, y);
    EXPECT_EQ(b, 1);
    delay(1);
    mouseRead(b, x, y);
    EXPECT_EQ(b, 0);
}

TEST_F(HeadlessFixture, WaitingWithoutInputThrowsUnlessTheIdleHookQueuesSome) {
    int b, x, y;
    EXPECT_THROW(mouseWaitEvent(b, x, y), InputExhausted);
    // The hook runs when the queue is empty and must queue something, or the wait throws as above.
    // Its click yields a state with the button up first, then the press at (7, 8).
    dev.onIdle = [&] { dev.queueClick(7, 8); };
    mouseWaitEvent(b, x, y);
    EXPECT_EQ(b, 0);
    mouseWaitEvent(b, x, y);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
}

TEST_F(HeadlessFixture, EndingTheProgramThrowsItsCode) {
    try {
        endProgram(2);
        FAIL();
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.code, 2);
    }
}

TEST_F(HeadlessFixture, RandomIsReproducibleFromTheClock) {
    randomize();
    int a = random(1000), b = random(1000);
    // No delay lies between the two randomize calls, so both seed from the same clock value.
    randomize();
    EXPECT_EQ(random(1000), a);
    EXPECT_EQ(random(1000), b);
    for (int i = 0; i < 100; ++i) {
        int r = random(3);
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 3);
    }
}

}  // namespace
