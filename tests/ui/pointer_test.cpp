/*
 * Checks how waitClick turns a stream of pointer states into clicks: the pause after a previous
 * click, which buttons count, which position is reported and how confinement clamps it. The
 * fixture queues input only when the device idles, so a test decides what arrives during a wait
 * and what came before it. Sleeps are recorded, which makes the guard visible without real
 * waiting.
 */
#include <gtest/gtest.h>

#include "platform/headless_device.h"
#include "support/headless_fixture.h"
#include "ui/pointer.h"

using namespace platform;

namespace {

struct Pointer : ::testing::Test {
    HeadlessScreen s;
    std::vector<int> sleeps;
    void SetUp() override {
        s.device.onSleep = [this](int ms) { sleeps.push_back(ms); };
    }
    // Input arrives while the course waits: each batch when it next idles.
    std::vector<std::vector<PointerState>> batches;
    // Call it before waitClick. Each idle moment queues one batch; once they are used up nothing
    // more is queued, and a further wait ends in InputExhausted.
    void deliver(std::vector<std::vector<PointerState>> b) {
        batches = std::move(b);
        s.device.onIdle = [this] {
            if (batches.empty()) return;
            for (const auto& e : batches.front()) s.device.queuePointer(e);
            batches.erase(batches.begin());
        };
    }
    // Move there, press the left button, release it; a state is buttons, x, y.
    static std::vector<PointerState> click(int x, int y) { return {{0, x, y}, {1, x, y}, {0, x, y}}; }
};

TEST_F(Pointer, FirstClickHasNoGuardLaterOnesWaitHalfASecond) {
    deliver({click(10, 20), click(30, 40)});
    int x = 0, y = 0;
    waitClick(x, y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    EXPECT_TRUE(sleeps.empty());
    waitClick(x, y);
    EXPECT_EQ(sleeps, (std::vector<int>{500}));
    EXPECT_EQ(x, 30);
    // A reset mouse, as at start-up, has given no click yet.
    resetMouse();
    deliver({click(50, 60)});
    waitClick(x, y);
    EXPECT_EQ(sleeps, (std::vector<int>{500}));
    EXPECT_EQ(x, 50);
}

TEST_F(Pointer, TheGuardIsNotScaledByTheCalibration) {
    DelayFactor = 3;
    deliver({click(1, 1), click(2, 2)});
    int x, y;
    waitClick(x, y);
    waitClick(x, y);
    // With scaling, a factor of 3 would have made this 1500.
    EXPECT_EQ(sleeps, (std::vector<int>{500}));
}

TEST_F(Pointer, BothButtonsTogetherAreIgnoredUntilOneIsReleased) {
    deliver({{{3, 50, 50}, {3, 60, 60}, {2, 70, 70}}});  // left released: the right one alone counts
    int x, y;
    waitClick(x, y);
    EXPECT_EQ(lastButtons, 2);
    EXPECT_EQ(x, 70);
    EXPECT_EQ(y, 70);
}

TEST_F(Pointer, MiddleButtonAloneIsNoClick) {
    deliver({{{4, 5, 5}, {0, 5, 5}, {1, 6, 6}}});
    int x, y;
    waitClick(x, y);
    EXPECT_EQ(x, 6);
}

TEST_F(Pointer, AHeldButtonRepeatsAfterEachGuard) {
    s.device.onIdle = [this] {
        if (!batches.empty()) return;
        // The empty batch only marks the hook as used, so the press and its release are queued
        // once.
        batches.push_back({});
        s.device.queuePointer({1, 100, 100});
        s.device.queuePointer({0, 100, 100}, 1200);  // released 1.2 s later
    };
    int x, y;
    int clicks = 0;
    try {
        for (;;) {
            waitClick(x, y);
            ++clicks;
        }
    } catch (const InputExhausted&) {
    }
    // At 0 ms, after the guard at 500 ms and again at 1000 ms.
    EXPECT_EQ(clicks, 3);
}

TEST_F(Pointer, PressAndReleaseWhileBusyAreNotReplayed) {
    deliver({click(10, 10)});
    int x, y;
    waitClick(x, y);
    // While the course draws, a whole click comes and goes.
    s.device.queueClick(200, 200);
    // The guard passes over both press and release, so the wait finds no button down and runs out
    // of input.
    EXPECT_THROW(waitClick(x, y), InputExhausted);
    EXPECT_EQ(x, 200);  // the pointer did move there
}

TEST_F(Pointer, PositionIsTheOneSeenWithTheButton) {
    deliver({{{0, 5, 5}, {0, 300, 200}, {1, 310, 210}, {1, 400, 300}}});
    int x, y;
    waitClick(x, y);
    // Two states have the button down; the first one, at 310, counts.
    EXPECT_EQ(x, 310);
    EXPECT_EQ(y, 210);
}

TEST_F(Pointer, ConfinementKeepsThePointerInside) {
    deliver({click(5, 400), click(639, 479)});
    confinePointer(100, 50, 200, 80);
    int x, y;
    waitClick(x, y);
    // The click at (5, 400) is pulled to the nearest corner of the range, (100, 80).
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 80);
    confinePointer(0, 0, 640, 480);
    waitClick(x, y);
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 479);
}

}  // namespace
