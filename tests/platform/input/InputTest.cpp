// Touches frame by frame with the phases a phone reports, the primary pointer, keys and the screen.
#include <gtest/gtest.h>

#include "../Harness.h"
#include "platform/input/Input.h"
#include "platform/input/InputInjector.h"
#include "platform/input/InputQueue.h"
#include "platform/Screen.h"

namespace {

using namespace engine;
using testing_support::TestWorld;

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        InstallInput();
    }
    void TearDown() override {
        Input::Reset();
        Screen::SetSize(1080, 1920);
    }
    void Frame() { world.Step(); }

    // "B@x,y" per touch this frame (phase initial, finger id, position), in touch order.
    std::string Touches() {
        std::string out;
        for (int i = 0; i < Input::touchCount(); ++i) {
            Touch t = Input::GetTouch(i);
            const char* phase = "BMSEC";
            if (!out.empty()) out += " ";
            out += std::string(1, phase[int(t.phase)]) + std::to_string(t.fingerId) + "@" +
                   std::to_string(int(t.position.x)) + "," + std::to_string(int(t.position.y));
        }
        return out;
    }

    TestWorld world;
};

TEST_F(InputTest, OneFingerDownHoldMoveUp) {
    Frame();
    EXPECT_EQ(Touches(), "");
    InputInjector::TouchDown(7, Vec2(100, 200));
    Frame();
    EXPECT_EQ(Touches(), "B0@100,200");
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0));
    Frame();
    EXPECT_EQ(Touches(), "S0@100,200");
    InputInjector::TouchMove(7, Vec2(110, 200));
    InputInjector::TouchMove(7, Vec2(130, 190));  // moves between two frames add up
    Frame();
    EXPECT_EQ(Touches(), "M0@130,190");
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(30, -10));
    InputInjector::TouchMove(7, Vec2(130, 190));  // a move to where it already is: still
    Frame();
    EXPECT_EQ(Touches(), "S0@130,190");
    InputInjector::TouchUp(7);
    Frame();
    EXPECT_EQ(Touches(), "E0@130,190");
    Frame();
    EXPECT_EQ(Touches(), "");
}

TEST_F(InputTest, DownAndUpBetweenTwoFramesStillShowsBeganThenEnded) {
    InputInjector::TouchDown(1, Vec2(50, 60));
    InputInjector::TouchUp(1);
    Frame();
    EXPECT_EQ(Touches(), "B0@50,60");
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Frame();
    EXPECT_EQ(Touches(), "E0@50,60");
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frame();
    EXPECT_EQ(Touches(), "");
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, TapIsDownOneFrameAndUpTheNext) {
    InputInjector::Tap(Vec2(540, 960));
    Frame();
    EXPECT_EQ(Touches(), "B0@540,960");
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Frame();
    EXPECT_EQ(Touches(), "E0@540,960");
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(Touches(), "");
    // A second quick tap on the same spot counts as the second of a double tap; a slow one does not.
    InputInjector::Tap(Vec2(545, 960));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
    world.Step(30);
    InputInjector::Tap(Vec2(545, 960));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
}

TEST_F(InputTest, TwoFingersKeepTheirIdsAndOrder) {
    InputInjector::TouchDown(100, Vec2(10, 10));
    Frame();
    InputInjector::TouchDown(200, Vec2(20, 20));
    Frame();
    EXPECT_EQ(Touches(), "S0@10,10 B1@20,20");
    InputInjector::TouchUp(100);
    InputInjector::TouchMove(200, Vec2(25, 20));
    Frame();
    EXPECT_EQ(Touches(), "E0@10,10 M1@25,20");
    // The first finger's number is free again only once its Ended frame is over.
    InputInjector::TouchDown(300, Vec2(30, 30));
    Frame();
    EXPECT_EQ(Touches(), "S1@25,20 B0@30,30");
    InputInjector::TouchCancel(200);
    Frame();
    EXPECT_EQ(Touches(), "C1@25,20 S0@30,30");
    Frame();
    EXPECT_EQ(Touches(), "S0@30,30");
}

// The primary pointer is the first one down while none other is; a second finger does not take over.
TEST_F(InputTest, PrimaryPointerFollowsTheFirstFinger) {
    InputInjector::TouchDown(1, Vec2(10, 10));
    InputInjector::TouchDown(2, Vec2(90, 90));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vec3(10, 10, 0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    InputInjector::TouchMove(1, Vec2(15, 10));
    InputInjector::TouchMove(2, Vec2(95, 90));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vec3(15, 10, 0));
    InputInjector::TouchUp(1);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));  // finger 2 is still down but was never the primary
    EXPECT_EQ(Input::mousePosition(), Vec3(15, 10, 0));
}

// What a backend queues shows in the next frame; the desktop mouse is touch 0 and the primary pointer.
// Positions have the origin at the bottom left; a page's top-left positions are turned over first.
TEST_F(InputTest, BackendMouseIsTouchZeroWithBottomLeftOrigin) {
    InputQueue::SetScreenSize(800, 600);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
    EXPECT_EQ(InputQueue::FromTopLeft(Vec2(700, 100)), Vec2(700, 500));
    InputQueue::Hover(Vec2(700, 500));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), Vec3(700, 500, 0));
    InputQueue::PointerDown(InputQueue::kMousePointerId, Vec2(100, 550));
    Frame();
    EXPECT_EQ(Touches(), "B0@100,550");
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    InputQueue::PointerMove(InputQueue::kMousePointerId, Vec2(120, 600));
    InputQueue::Hover(Vec2(5, 5));  // hover reports while a button is held do not move the pointer
    Frame();
    EXPECT_EQ(Touches(), "M0@120,600");
    EXPECT_EQ(Input::mousePosition(), Vec3(120, 600, 0));
    InputQueue::PointerUp(InputQueue::kMousePointerId, Vec2(130, 0));
    Frame();
    EXPECT_EQ(Touches(), "E0@130,0");
    EXPECT_EQ(Input::mousePosition(), Vec3(130, 0, 0));
}

TEST_F(InputTest, ScreenSizeRejectsNonsense) {
    InputInjector::SetScreenSize(0, 500);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_TRUE(world.log.ContainsSubstring("screen size 0x500 ignored"));
}

TEST_F(InputTest, KeysAndAxes) {
    InputInjector::KeyDown(KeyCode::LeftArrow);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    InputInjector::KeyDown(KeyCode::LeftArrow);  // a held key repeating
    InputInjector::KeyDown(KeyCode::D);
    InputInjector::KeyDown(KeyCode::W);
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftArrow));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);  // left and right cancel
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    InputInjector::KeyUp(KeyCode::LeftArrow);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // Pressed and released between two frames: down in one frame, up in the next.
    InputInjector::KeyDown(KeyCode::Space);
    InputInjector::KeyUp(KeyCode::Space);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));

    EXPECT_EQ(Input::GetAxisRaw("Jump"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Jump"), 0.0f);
    EXPECT_EQ(world.log.Count("GetAxisRaw: no axis named 'Jump'"), 1);
}

TEST_F(InputTest, TouchOutOfRangeIsAnErrorNotACrash) {
    Frame();
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, -1);
    EXPECT_TRUE(world.log.ContainsSubstring("GetTouch(0)"));
}

// The snapshot holds for the whole frame: what arrives during the frame shows in the next one.
TEST_F(InputTest, EventsDuringAFrameWaitForTheNextSnapshot) {
    struct Reader : Component {
        std::vector<int> counts;
        void Update() override {
            counts.push_back(Input::touchCount());
            if (counts.size() == 3) InputInjector::TouchDown(5, Vec2(1, 1));
            counts.push_back(Input::touchCount());
        }
    };
    Reader& r = world.Create("reader").AddComponent<Reader>();
    world.Step(3);
    EXPECT_EQ(r.counts, (std::vector<int>{0, 0, 0, 0, 1, 1}));
}

}  // namespace
