// The safe area: a holder that fits the part of the screen no notch or system bar covers, and follows the
// screen when its size or insets change.
#include <gtest/gtest.h>

#include "../Harness.h"
#include "platform/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"

namespace {

using engine::Screen;
using engine::ScreenInsets;
using engine::Vec2;

// Puts the screen back as the other tests expect it.
struct ScreenGuard {
    ~ScreenGuard() {
        Screen::SetSize(1080, 1920);
        Screen::SetSafeAreaInsets({});
    }
};

TEST(SafeAreaTest, TheHolderCoversTheScreenLessItsInsetsAndFollowsChanges) {
    ScreenGuard guard;
    testing_support::TestWorld world;
    EXPECT_EQ(Screen::safeAreaInsets(), ScreenInsets{});  // none unless the program says so

    engine::SceneObject& canvasObject = world.Create("Canvas");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    engine::SceneObject& holder = world.Create("Safe", canvasObject);
    holder.AddComponent<engine::RectTransform>().Stretch();
    holder.AddComponent<engine::SafeArea>();
    auto& rect = *holder.GetComponent<engine::RectTransform>();

    struct Case {
        int width, height;
        ScreenInsets insets;
        Vec2 center, size;  // pixels
    };
    for (const Case& c : {Case{1080, 1920, {}, {540, 960}, {1080, 1920}},
                          Case{1080, 1920, {30, 0, 90, 60}, {555, 945}, {1050, 1770}},
                          Case{1170, 2532, {0, 0, 141, 102}, {585, 1246.5f}, {1170, 2289}},
                          Case{1080, 1920, {-10, 0, 0, -5}, {540, 960}, {1080, 1920}}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetSize(c.width, c.height);
        Screen::SetSafeAreaInsets(c.insets);
        world.Step();
        canvas.Refresh();
        Vec2 center, size;
        float rotation = 0;
        rect.ScreenPlacement(center, size, rotation);
        EXPECT_NEAR(center.x, c.center.x, 0.5f);
        EXPECT_NEAR(center.y, c.center.y, 0.5f);
        EXPECT_NEAR(size.x, c.size.x, 0.5f);
        EXPECT_NEAR(size.y, c.size.y, 0.5f);
    }
}

}  // namespace
