// The pooled effects: silent until the pool plays them, a burst when it does, over within moments so a
// pooled copy is ready again.
#include <gtest/gtest.h>

#include "platform/Harness.h"
#include "scene/art/EffectArt.h"

namespace {

namespace art = scene::art;

TEST(EffectArt, EffectsWaitThenBurstAndFinish) {
    testing_support::TestWorld world;
    for (int i = 0; i < art::kEffectKindCount; ++i) {
        SCOPED_TRACE(i);
        engine::SceneObject& root = world.Create("Effect");
        engine::ParticleSystem& effect = art::BuildEffect(root, art::EffectKind(i));
        EXPECT_EQ(&effect.sceneObject(), &root) << "the pool plays the root's system";
        EXPECT_EQ(root.GetComponent<engine::ParticleSystem>(), &effect);
        world.Step(10);
        EXPECT_FALSE(effect.isPlaying());
        EXPECT_EQ(effect.particleCount(), 0);

        effect.Restart();  // what a spawn from the pool does
        world.Step(2);
        int live = 0;
        for (engine::ParticleSystem* p : root.GetComponentsInChildren<engine::ParticleSystem>()) live += p->particleCount();
        EXPECT_GT(live, 5);
        world.StepSeconds(2);
        for (engine::ParticleSystem* p : root.GetComponentsInChildren<engine::ParticleSystem>()) EXPECT_FALSE(p->IsAlive());
        EXPECT_TRUE(root.activeSelf()) << "the pool keeps its copies active";
    }
}

}  // namespace
