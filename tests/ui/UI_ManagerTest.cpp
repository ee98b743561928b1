// The screen flow's level labels and its registration.
#include <gtest/gtest.h>

#include "platform/Harness.h"
#include "ui/UI_Manager.h"

namespace {

TEST(UI_ManagerTest, LevelNumberGoesIntoEveryLabelAndAnEmptyListChangesNothing) {
    testing_support::TestWorld world;
    engine::SceneObject& canvas = world.Create("canvas");
    UI_Manager& ui = canvas.AddComponent<UI_Manager>();
    engine::Label& top = world.Create("top", canvas).AddComponent<engine::Label>();
    engine::Label& menu = world.Create("menu", canvas).AddComponent<engine::Label>();
    top.SetText("old");

    ui.UpdateLevelNumberValue("Level 3");  // no labels yet
    EXPECT_EQ(top.text(), "old");

    engine::SceneObject& gone = world.Create("gone", canvas);
    ui.levelNumberText = {&top, &gone.AddComponent<engine::Label>(), &menu};
    engine::Destroy(gone);
    world.Step();
    ui.UpdateLevelNumberValue("Level 3");
    EXPECT_EQ(top.text(), "Level 3");
    EXPECT_EQ(menu.text(), "Level 3");
}

TEST(UI_ManagerTest, ASecondScreenFlowLogsAndTheFirstStaysInCharge) {
    testing_support::TestWorld world;
    UI_Manager& first = world.Create("canvas").AddComponent<UI_Manager>();
    world.Create("canvas2").AddComponent<UI_Manager>();
    EXPECT_EQ(world.log.Count("UI_Manager error"), 1);
    EXPECT_EQ(UI_Manager::instance.get(), &first);
}

}  // namespace
