// The level's look: which entry a level takes, and what the start step applies (sky, fog, water, the
// look's own scenery).
#include <gtest/gtest.h>

#include "game/GameManager.h"
#include "platform/Harness.h"
#include "platform/rendering/MeshRenderer.h"
#include "scenery/EnviromentGenerator.h"

namespace {

using engine::Color;
using engine::SceneObject;

// The expected indices fit (level - 1) / every % count in whole numbers, as levels count from 1:
// level 16 with 5 levels a look and 3 looks gives 15 / 5 = 3, which wraps to 0. The pairs 5 and 6,
// 10 and 11, 15 and 16 pin both sides of each change.
TEST(EnviromentGeneratorTest, TheLookChangesEveryFewLevelsAndWrapsRound) {
    struct Case {
        int level, every, count, index;
    };
    for (const Case& c : {Case{1, 5, 3, 0}, Case{5, 5, 3, 0}, Case{6, 5, 3, 1}, Case{10, 5, 3, 1}, Case{11, 5, 3, 2},
                          Case{15, 5, 3, 2}, Case{16, 5, 3, 0}, Case{1, 1, 3, 0}, Case{2, 1, 3, 1}, Case{4, 1, 3, 0},
                          Case{999999, 5, 1, 0}, Case{1000000, 2, 4, 3}})
        EXPECT_EQ(EnviromentGenerator::EnviromentIndex(c.level, c.every, c.count), c.index)
            << "level " << c.level << " every " << c.every << " of " << c.count;
}

TEST(EnviromentGeneratorTest, StartAppliesTheLevelsSkyFogWaterAndScenery) {
    testing_support::TestWorld world;
    engine::RenderSettings::Reset();
    engine::Preferences::SetInt(GameManager::levelSaveID, 7);  // the second look with 5 levels each
    world.Create("Game").AddComponent<GameManager>();

    SceneObject& water = world.Create("Water");
    auto& waterRenderer = water.AddComponent<engine::MeshRenderer>();
    // Each look gets its own sky red and fog green (0.1 for index 1), so the equality checks below
    // can tell which one was applied.
    std::vector<Enviroment> looks;
    for (int i = 0; i < 3; ++i) {
        Enviroment e;
        e.skybox.top = Color(0.1f * float(i), 0.2f, 0.3f, 1);
        e.fogColor = Color(0.2f, 0.1f * float(i), 0.5f, 1);
        e.props = engine::Ref<SceneObject>(world.Create("Props " + std::to_string(i)));
        looks.push_back(e);
    }
    SceneObject& o = world.Create("Environment");
    // Kept inactive while its fields are filled, so that the start step finds the looks and the
    // water renderer already set.
    o.SetActive(false);
    auto& generator = o.AddComponent<EnviromentGenerator>();
    generator.enviroments = looks;
    generator.waterMeshMaterial = engine::Ref<engine::MeshRenderer>(waterRenderer);
    o.SetActive(true);
    world.Step();

    EXPECT_EQ(engine::RenderSettings::skybox, looks[1].skybox);
    EXPECT_EQ(engine::RenderSettings::fogColor, looks[1].fogColor);
    // The water takes the chosen look's fog colour, but with alpha 0.7 in place of the fog's 1.
    EXPECT_EQ(waterRenderer.material().GetColor(EnviromentGenerator::kWaterDeepColor), Color(0.2f, 0.1f, 0.5f, 0.7f));
    EXPECT_FALSE(looks[0].props->activeSelf());
    EXPECT_TRUE(looks[1].props->activeSelf());
    EXPECT_FALSE(looks[2].props->activeSelf());
    // These settings are static and outlive the world, so they are put back for the next test.
    engine::RenderSettings::Reset();
}

}  // namespace
