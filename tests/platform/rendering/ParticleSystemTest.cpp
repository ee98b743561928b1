// Particle effects, simulated headless: emission by rate and bursts, cycles, stopping, motion, shapes,
// lifetime curves and repeatability.
#include <gtest/gtest.h>

#include "platform/Harness.h"
#include "platform/rendering/ParticleSystem.h"
#include "platform/rendering/RenderGather.h"

namespace {

using namespace engine;
using testing_support::TestWorld;

class ParticleSystemTest : public ::testing::Test {
protected:
    // Emission over time is off and particles live for 10 seconds, longer than these tests run, so
    // a test sees only the emission it asks for and loses particles only if it shortens the
    // lifetime.
    ParticleSystem& MakeSystem(const char* name = "effect") {
        SceneObject& o = world.Create(name);
        ParticleSystem& p = o.AddComponent<ParticleSystem>();
        p.rateOverTime = 0;
        p.startLifetime = 10;
        return p;
    }
    TestWorld world;
};

TEST_F(ParticleSystemTest, RateOverTimeEmitsSteadilyAndLifetimeLimitsTheCount) {
    ParticleSystem& p = MakeSystem();
    p.rateOverTime = 30;
    p.startLifetime = 0.5f;
    world.Step();  // start step
    EXPECT_TRUE(p.isPlaying());  // plays on awake
    world.StepSeconds(0.25f);
    // 7.5 particles are due by now; the tolerance of 1 covers the fraction and the step on which
    // the count begins.
    EXPECT_NEAR(p.particleCount(), 30 * 0.25f, 1);
    world.StepSeconds(1);
    // The count settles at rate times lifetime, 30 * 0.5 = 15, however long the effect goes on.
    EXPECT_NEAR(p.particleCount(), 30 * 0.5f, 1);  // as many die as are born
}

TEST_F(ParticleSystemTest, RateOverDistanceCountsWhatTheEmitterMovesInTheWorld) {
    // The emitter rides on a moving parent: its own place never changes, the world's does.
    SceneObject& rider = world.Create("rider");
    ParticleSystem& p = MakeSystem();
    p.sceneObject().transform().SetParent(&rider.transform(), false);
    p.sceneObject().transform().SetLocalPosition({0, 1, 0});
    p.rateOverDistance = 4;  // per world unit
    world.Step();  // start step: plays where it stands
    world.StepSeconds(0.5f);
    EXPECT_EQ(p.particleCount(), 0);  // standing still
    for (int i = 0; i < 10; ++i) {
        // Ten moves of 0.5 make 5 world units, so 4 per unit gives 20 particles. The emitter's
        // local position stays (0, 1, 0) throughout, so measuring that would give none.
        rider.transform().SetLocalPosition(rider.transform().localPosition() + Vec3(0, 0, 0.5f));
        world.Step();
    }
    EXPECT_NEAR(p.particleCount(), 4 * 5, 1);
    world.StepSeconds(0.5f);
    EXPECT_NEAR(p.particleCount(), 4 * 5, 1);  // still again
}

TEST_F(ParticleSystemTest, BurstsFireOncePerCycleAndAOneShotEffectEnds) {
    ParticleSystem& p = MakeSystem();
    p.playOnAwake = false;
    p.looping = false;
    p.duration = 1;
    p.startLifetime = 1.0f;
    // The second burst fires twice, at 0.2 and 0.3, which gives 12 + 5 + 5 = 22 particles by 0.35
    // seconds.
    p.bursts = {{.time = 0, .count = 12}, {.time = 0.2f, .count = 5, .cycles = 2, .interval = 0.1f}};
    p.stopAction = ParticleStopAction::Destroy;
    // The Ref turns false once the object is destroyed. The plain reference p does not, so p must
    // not be touched after the effect has ended.
    Ref<SceneObject> object = &p.sceneObject();
    world.Step();
    EXPECT_EQ(p.particleCount(), 0);
    p.Play();
    world.Step();
    EXPECT_EQ(p.particleCount(), 12);
    world.StepSeconds(0.35f);
    EXPECT_EQ(p.particleCount(), 22);
    world.StepSeconds(0.75f);  // past the cycle: no more emission, the last ones die
    ASSERT_TRUE(object);  // the last burst is still flying
    EXPECT_FALSE(p.isEmitting());
    // About 1.1 seconds in, the 12 from time 0 have outlived their 1 second, while the two bursts
    // of 5 last until about 1.2 and 1.3. The stop action has to wait for them, not just for the
    // end of emission.
    EXPECT_EQ(p.particleCount(), 10);
    EXPECT_TRUE(p.IsAlive());
    world.StepSeconds(0.5f);
    EXPECT_FALSE(object);  // finished: the effect removed its object

    // Looping: the bursts come back every cycle.
    ParticleSystem& loop = MakeSystem("loop");
    loop.duration = 0.5f;
    loop.startLifetime = 10;
    // The lifetime of 10 outlasts the test, so the count adds up all the bursts: 3 cycles of 3.
    loop.bursts = {{.time = 0.1f, .count = 3}};
    world.Step();
    world.StepSeconds(1.2f);  // bursts at 0.1, 0.6, 1.1
    EXPECT_EQ(loop.particleCount(), 9);
}

TEST_F(ParticleSystemTest, StopKeepsOrClearsAndPlayStartsAFreshCycle) {
    ParticleSystem& p = MakeSystem();
    p.rateOverTime = 20;
    world.Step();
    world.StepSeconds(0.5f);
    int live = p.particleCount();
    ASSERT_GT(live, 5);

    p.Stop();
    EXPECT_FALSE(p.isPlaying());
    EXPECT_FALSE(p.isEmitting());
    world.StepSeconds(0.5f);
    // The count can be compared exactly because emission has stopped and no particle is near the
    // end of its 10 seconds.
    EXPECT_EQ(p.particleCount(), live);  // they play out
    EXPECT_TRUE(p.IsAlive());

    p.Play();
    world.StepSeconds(0.5f);
    // Playing again adds to the particles that were kept; only Clear and Restart empty the system.
    EXPECT_GT(p.particleCount(), live);
    float t = p.time();
    p.Play();  // already playing: nothing changes
    // No step runs between the two readings, so a Play that restarted the cycle would show up as a
    // time of 0.
    EXPECT_EQ(p.time(), t);

    p.Stop(ParticleStop::Clear);
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_FALSE(p.IsAlive());

    p.Play();
    world.StepSeconds(0.2f);
    p.Restart();  // a pooled effect reused while playing: back to an empty start
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_EQ(p.time(), 0);
    EXPECT_TRUE(p.isPlaying());
}

TEST_F(ParticleSystemTest, DeactivatingClearsAndActivatingPlaysAgain) {
    ParticleSystem& p = MakeSystem();
    p.rateOverTime = 20;
    world.Step();
    world.StepSeconds(0.5f);
    ASSERT_GT(p.particleCount(), 0);
    p.sceneObject().SetActive(false);
    // Checked before any step: the particles go in the SetActive call itself, not on the next
    // frame.
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_FALSE(p.isPlaying());
    world.StepSeconds(0.5f);
    p.sceneObject().SetActive(true);
    // Playing on awake was left on, and it applies to each activation, not just the first one.
    EXPECT_TRUE(p.isPlaying());
    world.StepSeconds(0.5f);
    EXPECT_GT(p.particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayAndStopReachTheChildrenSystems) {
    ParticleSystem& parent = MakeSystem("confetti");
    parent.playOnAwake = false;
    SceneObject& left = world.Create("left", parent.sceneObject());
    ParticleSystem& child = left.AddComponent<ParticleSystem>();
    child.playOnAwake = false;
    parent.Play();
    EXPECT_TRUE(child.isPlaying());
    // The second argument keeps the call from reaching the children, so only the parent stops.
    parent.Stop(ParticleStop::KeepParticles, false);
    EXPECT_TRUE(child.isPlaying());
    // The parent has already stopped by now. Its Stop must still be passed on, or the child would
    // go on playing.
    parent.Stop();
    EXPECT_FALSE(child.isPlaying());
}

TEST_F(ParticleSystemTest, WorldParticlesStayBehindAndLocalOnesTravelWithTheEmitter) {
    for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
        ParticleSystem& p = MakeSystem();
        p.simulationSpace = space;
        // With no radius and no speed the particle is born exactly at the emitter and never moves
        // by itself, so the simulation space alone decides where it ends up.
        p.shape.radius = 0;
        p.startSpeed = 0;
        p.playOnAwake = false;
        world.Step();
        p.Emit(1);
        // Moved after the birth: a world particle stays at the origin, while a local one is
        // carried along to z = 10.
        p.transform().SetPosition({0, 0, 10});
        world.Step();
        Vec3 where = p.WorldPosition(p.particles()[0]);
        if (space == SimulationSpace::World) EXPECT_EQ(where, Vec3(0, 0, 0)) << "world";
        else EXPECT_EQ(where, Vec3(0, 0, 10)) << "local";
        Destroy(p.sceneObject());
    }
}

TEST_F(ParticleSystemTest, GravityAndDragShapeTheFlight) {
    ParticleSystem& p = MakeSystem();
    p.playOnAwake = false;
    p.startSpeed = 0;
    p.gravityModifier = 1;
    world.Step();
    p.Emit(1);
    p.Simulate(0.5f);
    // Gravity adds -9.81 * 0.5 = -4.905 to a particle that starts at rest.
    EXPECT_NEAR(p.particles()[0].velocity.y, -9.81f * 0.5f, 1e-4f);
    p.gravityModifier = 0;
    p.drag = 1;
    p.Simulate(0.5f);
    // Drag takes off a share of drag * time, here 1 * 0.5, so half of -4.905 is left. Exponential
    // decay would leave about 0.61 of it and fail.
    EXPECT_NEAR(p.particles()[0].velocity.y, -9.81f * 0.25f, 1e-4f);
}

TEST_F(ParticleSystemTest, EveryShapeEmitsFromWhereItShould) {
    struct Case {
        ParticleShapeKind kind;
        const char* name;
    };
    for (Case c : {Case{ParticleShapeKind::Sphere, "sphere"}, Case{ParticleShapeKind::Hemisphere, "hemisphere"},
                   Case{ParticleShapeKind::Cone, "cone"}, Case{ParticleShapeKind::Box, "box"}}) {
        ParticleSystem& p = MakeSystem(c.name);
        p.playOnAwake = false;
        p.shape.kind = c.kind;
        p.shape.radius = 2;
        p.shape.angle = 30;
        p.shape.boxSize = {1, 2, 3};
        p.startSpeed = 1;
        // No time passes after this, so each particle still has its birth position and its
        // starting velocity of length 1. With 300 of them, a stray direction or position is likely
        // to turn up.
        p.Emit(300);
        for (const auto& particle : p.particles()) {
            Vec3 pos = particle.position;
            Vec3 dir = particle.velocity;
            ASSERT_NEAR(glm::length(dir), 1, 1e-4f) << c.name;
            switch (c.kind) {
                case ParticleShapeKind::Hemisphere:
                    // A hemisphere is a sphere limited to the upper half, so it falls through to
                    // the sphere's checks as well.
                    ASSERT_GE(dir.y, 0) << c.name;
                    [[fallthrough]];
                case ParticleShapeKind::Sphere:
                    ASSERT_LE(glm::length(pos), 2 + 1e-4f) << c.name;
                    // The tiny offset keeps normalize from dividing by zero for a particle born
                    // exactly at the centre. A dot product above 0.999 allows about 2.5 degrees
                    // between the position and the direction.
                    ASSERT_GT(glm::dot(glm::normalize(pos + Vec3(1e-9f)), dir), 0.999f) << c.name;  // outwards
                    break;
                case ParticleShapeKind::Cone:
                    ASSERT_NEAR(pos.z, 0, 1e-6f) << c.name;
                    ASSERT_LE(glm::length(pos), 2 + 1e-4f) << c.name;
                    // The angle is measured from the +z axis to the cone's side, so z may not fall
                    // below cos 30 = 0.866. Particles start on a flat disc at z = 0.
                    ASSERT_GE(dir.z, std::cos(30 * kDeg2Rad) - 1e-4f) << c.name;
                    break;
                case ParticleShapeKind::Box:
                    // The box size is the full edge length, so (1, 2, 3) reaches 0.5, 1 and 1.5
                    // from the centre. All particles leave straight along +z.
                    ASSERT_LE(std::fabs(pos.x), 0.5f) << c.name;
                    ASSERT_LE(std::fabs(pos.y), 1.0f) << c.name;
                    ASSERT_LE(std::fabs(pos.z), 1.5f) << c.name;
                    ASSERT_EQ(dir, Vec3(0, 0, 1)) << c.name;
                    break;
            }
        }
    }
}

TEST_F(ParticleSystemTest, ColourAndSizeFollowEachParticlesLife) {
    ParticleSystem& p = MakeSystem();
    p.playOnAwake = false;
    p.startLifetime = 2;
    p.startSize = 0.5f;
    p.startColor = ColorRange(Colors::kRed);
    p.colorOverLifetime.keys = {{0, Colors::kWhite}, {1, {1, 1, 1, 0}}};
    p.sizeOverLifetime.keys = {{0, 1}, {0.5f, 3}, {1, 0}};
    p.Emit(1);
    p.Simulate(1);  // half way through its life
    RenderFrame frame;
    RenderGather::Gather(frame);
    ASSERT_EQ(frame.billboards.size(), 1u);
    // Start colour times the curve: red times white at the alpha half way between 1 and 0.
    EXPECT_EQ(frame.billboards[0].color, Color(1, 0, 0, 0.5f));
    // The start size is scaled by the curve, which is exactly at its middle key: 0.5 * 3 = 1.5.
    EXPECT_FLOAT_EQ(frame.billboards[0].size.x, 1.5f);
    EXPECT_EQ(frame.billboards[0].texture, 0u);  // soft round spot
}

TEST_F(ParticleSystemTest, TheSameSceneGivesTheSameParticlesWithoutTouchingTheGamesRandom) {
    // The reset makes both runs start from the same state. Positions are copied out because the
    // next reset takes the system away.
    auto run = [&]() {
        Engine::Reset();
        ParticleSystem& p = MakeSystem();
        p.rateOverTime = 50;
        p.startSpeed = FloatRange(1, 5);
        p.shape.kind = ParticleShapeKind::Sphere;
        world.Step();
        world.StepSeconds(0.5f);
        std::vector<Vec3> positions;
        for (const auto& particle : p.particles()) positions.push_back(particle.position);
        return positions;
    };
    // Two scripted values wait in the game's generator; any draw by the particles would use one
    // up.
    Random::Script({0.25f, 0.5f});
    std::vector<Vec3> first = run();
    EXPECT_EQ(Random::ScriptRemaining(), 2u);  // no draw taken from the game's generator
    std::vector<Vec3> second = run();
    // Two empty lists would be equal too, so this makes sure there is something to compare.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);

    // Two systems side by side do not emit in step.
    ParticleSystem& a = MakeSystem("a");
    ParticleSystem& b = MakeSystem("b");
    // A shape with spread is needed here, so that differing random sequences show in the
    // positions.
    a.shape.kind = b.shape.kind = ParticleShapeKind::Sphere;
    a.Emit(1);
    b.Emit(1);
    EXPECT_NE(a.particles()[0].position, b.particles()[0].position);
}

TEST_F(ParticleSystemTest, NoMoreThanMaxParticles) {
    ParticleSystem& p = MakeSystem();
    p.maxParticles = 25;
    p.bursts = {{.time = 0, .count = 100}};
    p.rateOverTime = 100;
    world.Step();
    world.StepSeconds(1);
    // The burst of 100 alone fills the system. Nobody dies within the second, so no room opens for
    // the 100 that the rate would add, and the count is exactly the limit.
    EXPECT_EQ(p.particleCount(), 25);
}

}  // namespace
