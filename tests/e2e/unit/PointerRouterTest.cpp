// The page's touches and mouse as the engine's pointers: positions, one pointer per tap, and letting go.
#include "platform/backend/web/PointerRouter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/input/InputQueue.h"

using namespace engine;

namespace {

// "down 3 @300,1932" per queued event ("hover @x,y" for the mouse moving with no button held).
std::vector<std::string> Drain() {
    std::vector<InputEvent> events;
    InputQueue::TakeEvents(events);
    std::vector<std::string> out;
    for (const InputEvent& e : events) {
        const char* kind = "?";
        switch (e.type) {
            case InputEvent::Type::PointerDown: kind = "down"; break;
            case InputEvent::Type::PointerMove: kind = "move"; break;
            case InputEvent::Type::PointerUp: kind = "up"; break;
            case InputEvent::Type::PointerCancel: kind = "cancel"; break;
            case InputEvent::Type::Hover: kind = "hover"; break;
            default: break;
        }
        std::string line = std::string(kind);
        if (e.type != InputEvent::Type::Hover) line += " " + std::to_string(e.pointerId);  // the mouse has no finger
        if (e.hasPosition)
            line += " @" + std::to_string(int(std::lround(e.position.x))) + "," +
                    std::to_string(int(std::lround(e.position.y)));
        out.push_back(line);
    }
    return out;
}

class PointerRouterTest : public ::testing::Test {
protected:
    void SetUp() override {
        InputQueue::Clear();
        // A phone: 390 x 844 CSS pixels at a ratio of 3, the canvas filling the page.
        router.SetCanvas({{0, 0}, {390, 844}, 1170, 2532});
    }
    void TearDown() override { InputQueue::Clear(); }

    PointerRouter router;
    const int mouse = InputQueue::kMousePointerId;
};

TEST_F(PointerRouterTest, PagePositionsBecomeCanvasPixelsFromTheBottomLeft) {
    struct Case {
        CanvasPlacement canvas;
        Vec2 client, expect;
    };
    const Case cases[] = {
        {{{0, 0}, {390, 844}, 1170, 2532}, {100, 200}, {300, 1932}},
        {{{0, 0}, {390, 844}, 1170, 2532}, {0, 0}, {0, 2532}},        // the top-left corner
        {{{0, 0}, {390, 844}, 1170, 2532}, {390, 844}, {1170, 0}},    // the bottom-right corner
        {{{437.5f, 0}, {405, 720}, 405, 720}, {487.5f, 600}, {50, 120}},  // a centred column on a wide window
        {{{0, 0}, {1080, 1920}, 2160 * 3 / 4, 3840 * 3 / 4}, {540, 960}, {810, 1440}},  // a capped store
    };
    for (const Case& c : cases) {
        router.SetCanvas(c.canvas);
        Vec2 p = router.ToPixels(c.client);
        EXPECT_NEAR(p.x, c.expect.x, 0.01f) << c.client.x << "," << c.client.y;
        EXPECT_NEAR(p.y, c.expect.y, 0.01f) << c.client.x << "," << c.client.y;
    }
}

TEST_F(PointerRouterTest, ATapIsOneTouchEvenWithTheMouseEventsThatFollowIt) {
    router.TouchStart(3, {100, 200}, 1000);
    router.TouchEnd(3, {100, 200}, 1080);
    // What a phone browser sends after the tap.
    EXPECT_FALSE(router.MouseMove({100, 200}, 1100));
    EXPECT_FALSE(router.MouseDown(0, {100, 200}, 1100));
    EXPECT_FALSE(router.MouseUp(0, {100, 200}, 1101));
    EXPECT_EQ(Drain(), (std::vector<std::string>{"down 3 @300,1932", "up 3 @300,1932"}));
    EXPECT_EQ(router.pointerDowns(), 1);
}

TEST_F(PointerRouterTest, TheMouseWorksAgainOnceTheFingersHaveBeenOffLongEnough) {
    router.TouchStart(1, {10, 10}, 1000);
    EXPECT_FALSE(router.MouseDown(0, {10, 10}, 5000)) << "a finger is still down";
    router.TouchEnd(1, {10, 10}, 5000);
    EXPECT_FALSE(router.MouseDown(0, {10, 10}, 5000 + PointerRouter::kMouseAfterTouchMs - 1));
    Drain();
    EXPECT_TRUE(router.MouseDown(0, {10, 10}, 5000 + PointerRouter::kMouseAfterTouchMs));
    EXPECT_TRUE(router.MouseMove({20, 10}, 6100));
    EXPECT_TRUE(router.MouseUp(0, {20, 10}, 6200));
    const std::string m = std::to_string(mouse);
    EXPECT_EQ(Drain(), (std::vector<std::string>{"down " + m + " @30,2502", "move " + m + " @60,2502",
                                                 "up " + m + " @60,2502"}));
}

TEST_F(PointerRouterTest, MouseWithoutTouchesOnlyLeftButtonAndHoverWhenUp) {
    EXPECT_TRUE(router.MouseMove({1, 1}, 0));
    EXPECT_FALSE(router.MouseDown(2, {1, 1}, 0));  // the right button is the browser's
    EXPECT_TRUE(router.MouseDown(0, {1, 1}, 0));
    EXPECT_TRUE(router.MouseDown(0, {1, 1}, 0));   // a second down without an up starts nothing new
    EXPECT_FALSE(router.MouseUp(2, {1, 1}, 0));
    EXPECT_TRUE(router.MouseUp(0, {1, 1}, 0));
    EXPECT_FALSE(router.MouseUp(0, {1, 1}, 0));    // nothing is held any more
    const std::string m = std::to_string(mouse);
    EXPECT_EQ(Drain(), (std::vector<std::string>{"hover @3,2529", "down " + m + " @3,2529", "up " + m + " @3,2529"}));
    EXPECT_EQ(router.pointerDowns(), 1);
}

TEST_F(PointerRouterTest, FingersAreTrackedByIdentifierAndStrayEventsAreIgnored) {
    router.TouchStart(5, {0, 0}, 0);
    router.TouchStart(9, {390, 0}, 0);
    router.TouchStart(5, {0, 0}, 1);   // already down
    router.TouchMove(7, {0, 0}, 2);    // never went down
    router.TouchEnd(7, {0, 0}, 2);
    router.TouchMove(9, {390, 844}, 3);
    router.TouchCancel(5, 4);
    router.TouchEnd(9, {390, 844}, 5);
    router.TouchEnd(9, {390, 844}, 6);  // already up
    EXPECT_EQ(Drain(), (std::vector<std::string>{"down 5 @0,2532", "down 9 @1170,2532", "move 9 @1170,0", "cancel 5",
                                                 "up 9 @1170,0"}));
    EXPECT_EQ(router.fingersDown(), 0);
    EXPECT_EQ(router.pointerDowns(), 2);
}

TEST_F(PointerRouterTest, LettingGoCancelsEverythingHeld) {
    EXPECT_TRUE(router.MouseDown(0, {1, 1}, 0));
    router.TouchStart(4, {2, 2}, 10);  // a finger ends the mouse press: one hand, one pointer
    router.TouchStart(6, {3, 3}, 11);
    router.CancelAll();
    router.CancelAll();  // nothing left the second time
    router.TouchEnd(4, {2, 2}, 20);  // the finger's real end comes later and is ignored
    const std::string m = std::to_string(mouse);
    EXPECT_EQ(Drain(), (std::vector<std::string>{"down " + m + " @3,2529", "cancel " + m, "down 4 @6,2526",
                                                 "down 6 @9,2523", "cancel 4", "cancel 6"}));
    EXPECT_FALSE(router.mouseDown());
    EXPECT_EQ(router.fingersDown(), 0);
}

}  // namespace
