// The screen's particle effects: one per scene, the bottom confetti played all at once, the duel's tap
// particles shown and stopped.
#include <gtest/gtest.h>

#include "effects/VisualEffects_Canvas.h"
#include "platform/Harness.h"
#include "platform/rendering/ParticleSystem.h"

namespace {

// Makes an effect as a child of parent that does not play by itself, so isPlaying turning true in
// a test comes from the call under test.
engine::ParticleSystem& Effect(testing_support::TestWorld& world, engine::SceneObject& parent) {
    auto& effect = world.Create("Effect", parent).AddComponent<engine::ParticleSystem>();
    effect.playOnAwake = false;
    return effect;
}

TEST(VisualEffects_Canvas, ASecondOneLogsAndRemovesItsOwnObject) {
    testing_support::TestWorld world;
    auto& first = world.Create("Effects").AddComponent<VisualEffects_Canvas>();
    engine::SceneObject& secondObject = world.Create("More effects");
    secondObject.AddComponent<VisualEffects_Canvas>();
    // The error is logged as soon as the component is added, but the object goes only with the
    // next step, so a Ref is taken now to watch it disappear.
    const engine::Ref<engine::SceneObject> second(secondObject);
    EXPECT_TRUE(world.log.Contains("Effects Error"));
    world.Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(VisualEffects_Canvas::instance.get(), &first);
}

TEST(VisualEffects_Canvas, PlaysEveryBottomConfettiAndTheShowerAndTheTapParticles) {
    testing_support::TestWorld world;
    engine::SceneObject& object = world.Create("Effects");
    auto& effects = object.AddComponent<VisualEffects_Canvas>();
    for (int i = 0; i < 3; ++i) effects.bottomConfetti.emplace_back(Effect(world, object));
    // Leaves a dead reference in the middle of the list. The list keeps its three entries, so the
    // loop has to pass over index 1 and still reach index 2.
    engine::Destroy(effects.bottomConfetti[1]->sceneObject());
    world.Step();  // one of them is gone: the others still play
    effects.showerConfetti = Effect(world, object);
    engine::ParticleSystem& taps = Effect(world, object);
    // Hidden beforehand to show that PlayTapTapPArticles activates the object as well as playing
    // the particles.
    taps.sceneObject().SetActive(false);
    effects.tapTapParticles = taps;

    effects.PlayBottomConffetti();
    EXPECT_TRUE(effects.bottomConfetti[0]->isPlaying());
    EXPECT_TRUE(effects.bottomConfetti[2]->isPlaying());
    EXPECT_FALSE(effects.showerConfetti->isPlaying());
    effects.PlayShowerParticles();
    EXPECT_TRUE(effects.showerConfetti->isPlaying());

    effects.PlayTapTapPArticles();
    EXPECT_TRUE(taps.sceneObject().activeSelf());
    EXPECT_TRUE(taps.isPlaying());
    effects.StopTapTapParticles();
    // Asks about emission, not isPlaying: particles already in the air may outlive the stop.
    EXPECT_FALSE(taps.isEmitting());
}

}  // namespace
