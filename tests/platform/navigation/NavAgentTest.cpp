// Agents: planning one Update after the request, walking, braking, turning, clamping and re-planning.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/Harness.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/navigation/WalkableArea.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// The corners run round the perimeter as (x, z) pairs, so (x0, z0) and (x1, z1) are opposite
// corners and `height` gives the ground's y.
NavArea Rect(float x0, float z0, float x1, float z1, float height = 0) {
    NavArea area;
    area.corners = {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}};
    area.height = height;
    return area;
}

// Leaves y out, so vertical motion does not count as speed over the ground.
float Flat(const Vec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

class NavAgentTest : public ::testing::Test {
protected:
    // The areas are reached through static calls and would carry over from one test to the next,
    // so they are cleared on both sides of each test.
    void SetUp() override { NavigationWorld::Clear(); }
    void TearDown() override { NavigationWorld::Clear(); }

    // The position is set before the component is added, so the agent begins life at `at`.
    NavAgent& MakeAgent(const Vec3& at) {
        SceneObject& o = world.Create("walker");
        o.transform().SetPosition(at);
        return o.AddComponent<NavAgent>();
    }
    // Steps frames until the agent has come to rest with its route done (or the time runs out).
    void WalkUntilResting(NavAgent& agent, float seconds = 20) {
        // At 60 frames a second the default of 20 seconds allows 1200 frames. Running out of time
        // is not reported here, so callers must check the resting state themselves.
        for (int i = 0; i < int(seconds * 60); ++i) {
            world.Step();
            // Distance alone would mislead: an agent without a route reads 0. The speed must be
            // exactly 0 too, because an agent inside the stopping distance may still be braking.
            if (!agent.pathPending() && agent.remainingDistance() <= agent.stoppingDistance &&
                glm::length(agent.velocity()) == 0)
                return;
        }
    }

    TestWorld world;
};

}  // namespace

TEST_F(NavAgentTest, PathIsPendingUntilTheNextUpdateThenDistanceShrinksToTheStop) {
    NavigationWorld::AddArea(Rect(-5, -5, 30, 5));
    NavAgent& agent = MakeAgent({0, 0, 0});
    world.Step();  // started
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0);

    ASSERT_TRUE(agent.SetDestination({20, 0, 0}));
    EXPECT_TRUE(agent.pathPending());
    EXPECT_FALSE(agent.hasPath());
    world.Step();
    EXPECT_FALSE(agent.pathPending());
    EXPECT_TRUE(agent.hasPath());
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Complete);

    float last = agent.remainingDistance();
    // The range leaves room for the planning update to take a first short step as well.
    EXPECT_GT(last, 19.0f);
    EXPECT_LE(last, 20.0f);
    // One second of walking. At 3.5 m/s it covers less than 3.5 m of the 20, so it is nowhere near
    // the stop and the distance must shrink in each frame.
    for (int i = 0; i < 60; ++i) {
        world.Step();
        EXPECT_LT(agent.remainingDistance(), last) << "frame " << i;
        last = agent.remainingDistance();
    }
    EXPECT_NEAR(glm::length(agent.velocity()), agent.speed, 1e-3f);  // 1 s at 8 m/s² reaches 3.5 m/s
}

TEST_F(NavAgentTest, ComesToRestWithinTheStoppingDistance) {
    struct Case {
        const char* what;
        float stoppingDistance;
        bool autoBraking;
    };
    // The route is 20 long, so a stopping distance of 30 is met before any walking. Without early
    // braking the agent may roll on past the 2 mark, which is why that row gets no lower bound
    // below.
    const Case cases[] = {
        {"to the point", 0, true},
        {"short of it", 2, true},
        {"without early braking", 2, false},
        {"already close enough", 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from nothing: Clear drops the last case's area and Reset its walker.
        // The new area and agent must therefore be made after both calls, and the old agent
        // reference must not be used again.
        NavigationWorld::Clear();
        Engine::Reset();
        NavigationWorld::AddArea(Rect(-5, -5, 30, 5));
        NavAgent& agent = MakeAgent({0, 0, 0});
        agent.stoppingDistance = c.stoppingDistance;
        agent.autoBraking = c.autoBraking;
        agent.speed = 5;
        ASSERT_TRUE(agent.SetDestination({20, 0, 0}));
        WalkUntilResting(agent);

        Vec3 at = agent.transform().position();
        EXPECT_EQ(glm::length(agent.velocity()), 0);
        EXPECT_LE(agent.remainingDistance(), c.stoppingDistance + 1e-4f);
        // The route is one straight line, so the distance the agent reports must match the
        // straight distance measured from its transform.
        EXPECT_NEAR(agent.remainingDistance(), glm::length(Vec3(20, 0, 0) - at), 1e-3f);
        if (c.autoBraking && c.stoppingDistance < 20) {  // it stops at the stopping distance, not far inside it
            EXPECT_GE(agent.remainingDistance(), c.stoppingDistance - 0.1f);
        }
        // Still, and it stays so.
        world.Step(30);
        // Compared without tolerance: a resting agent must not creep at all over these 30 frames.
        EXPECT_EQ(agent.transform().position(), at);
    }
}

TEST_F(NavAgentTest, SettingTheSameDestinationEveryFrameLetsItArrive) {
    // Scene code re-sends the destination each frame; the agent must still settle and read as arrived.
    NavigationWorld::AddArea(Rect(-5, -5, 30, 5));
    NavAgent& agent = MakeAgent({0, 0, 0});
    agent.stoppingDistance = 1;
    bool arrived = false;
    for (int i = 0; i < 600 && !arrived; ++i) {
        agent.SetDestination({10, 0, 2});
        // Read right after the request and before the step. If re-sending the same point started a
        // new plan, pathPending() would be true here on each pass and the agent would never read
        // as arrived.
        arrived = !agent.pathPending() && agent.remainingDistance() <= agent.stoppingDistance &&
                  (!agent.hasPath() || glm::length(agent.velocity()) == 0);
        world.Step();
    }
    EXPECT_TRUE(arrived);
    // A real change is planned again.
    agent.SetDestination({20, 0, 2});
    EXPECT_TRUE(agent.pathPending());
}

TEST_F(NavAgentTest, WalksAnLShapedRouteAndFacesItsMotion) {
    // The two areas share the edge z = 2 from x = 8 to 10. The route has to bend near (8, 2),
    // since there is no ground where x < 8 and z > 2.
    NavigationWorld::AddArea(Rect(0, 0, 10, 2));
    NavigationWorld::AddArea(Rect(8, 2, 10, 12));
    NavAgent& agent = MakeAgent({1, 0, 1});
    // 12 degrees a frame, so the first quarter turn from +z takes about 8 frames and is long over
    // by frame 40.
    agent.angularSpeed = 720;
    ASSERT_TRUE(agent.SetDestination({9, 0, 11}));
    bool facedAlongX = false;
    for (int i = 0; i < 600; ++i) {
        world.Step();
        Vec3 p = agent.transform().position();
        // Never off the ground, so never across the missing quarter of the L.
        ASSERT_TRUE(NavigationWorld::SamplePosition(p, 0.03f)) << "frame " << i << " at " << p.x << "," << p.z;
        // By frame 40 the agent has walked under 2.5 m of a first leg about 7 m long, so it still
        // heads towards the inner corner, almost along +x.
        if (i == 40) facedAlongX = agent.transform().forward().x > 0.9f;
    }
    EXPECT_TRUE(facedAlongX);
    EXPECT_NEAR(glm::length(agent.transform().position() - Vec3(9, 0, 11)), 0, 1e-3f);
    EXPECT_GT(agent.transform().forward().z, 0.9f);  // last leg runs along +z
}

TEST_F(NavAgentTest, TurningIsLimitedByAngularSpeed) {
    NavigationWorld::AddArea(Rect(-20, -20, 20, 20));
    NavAgent& agent = MakeAgent({0, 0, 0});
    agent.angularSpeed = 60;  // one degree a frame at 60 frames per second
    ASSERT_TRUE(agent.SetDestination({-15, 0, 0}));  // a quarter turn from its facing (+z)
    world.Step(11);  // plan + 10 frames of turning
    float turned = Angle(kIdentityQuat, agent.transform().rotation());
    // The planning frame may or may not turn as well. The tolerance accepts 10 to 12 degrees, far
    // short of the 90 needed, so the limit is what is being measured.
    EXPECT_NEAR(turned, 11, 1.01f);
}

TEST_F(NavAgentTest, DestinationOffTheGroundIsClampedToTheNearestReachablePoint) {
    NavigationWorld::AddArea(Rect(-5, -5, 5, 5));
    NavigationWorld::AddArea(Rect(20, -5, 30, 5));  // an island the agent cannot reach
    NavAgent& agent = MakeAgent({0, 0, 0});
    ASSERT_TRUE(agent.SetDestination({25, 0, 0}));
    world.Step();
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Partial);
    // After planning, destination() gives the clamped point and not the one asked for: x = 25
    // comes back to 5, the edge of the agent's own area.
    EXPECT_EQ(agent.destination(), Vec3(5, 0, 0));
    WalkUntilResting(agent);
    EXPECT_NEAR(glm::length(agent.transform().position() - Vec3(5, 0, 0)), 0, 1e-3f);
}

TEST_F(NavAgentTest, RefusedWithoutGroundOrWhenDisabled) {
    NavAgent& agent = MakeAgent({0, 0, 0});
    EXPECT_FALSE(agent.SetDestination({1, 0, 1}));  // no area at all
    EXPECT_FALSE(agent.pathPending());
    NavigationWorld::AddArea(Rect(-5, -5, 5, 5));
    // Ground now exists, so the mask is the one reason left for a refusal. It is restored before
    // the NaN check for the same reason.
    agent.areaMask = 2;
    EXPECT_FALSE(agent.SetDestination({1, 0, 1}));  // none with its bit
    agent.areaMask = kAllAreas;
    EXPECT_FALSE(agent.SetDestination({std::nanf(""), 0, 0}));

    agent.SetEnabled(false);
    EXPECT_FALSE(agent.SetDestination({1, 0, 1}));
    EXPECT_TRUE(world.log.ContainsSubstring("inactive or disabled"));

    // Disabling drops a route.
    agent.SetEnabled(true);
    // No frame passes between enabling and this request, so an enabled agent must accept a
    // destination at once.
    ASSERT_TRUE(agent.SetDestination({4, 0, 4}));
    world.Step(5);
    EXPECT_TRUE(agent.hasPath());
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(glm::length(agent.velocity()), 0);
}

TEST_F(NavAgentTest, WarpPlacesOnTheGroundAndDropsTheRoute) {
    NavigationWorld::AddArea(Rect(-5, -5, 5, 5, 1));
    NavAgent& agent = MakeAgent({0, 1, 0});
    ASSERT_TRUE(agent.SetDestination({4, 1, 4}));
    world.Step(10);
    ASSERT_TRUE(agent.Warp({9, 0, -2}));
    // The target is brought to the nearest ground: x goes from 9 to 5, y rises to the area's
    // height of 1, and z = -2 is kept.
    EXPECT_EQ(agent.transform().position(), Vec3(5, 1, -2));
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    // A route that survived the warp would pull the agent away during these frames.
    world.Step(10);
    EXPECT_EQ(agent.transform().position(), Vec3(5, 1, -2));

    NavigationWorld::Clear();
    // With no ground left, a refused warp must leave the agent where it stands.
    EXPECT_FALSE(agent.Warp({0, 0, 0}));
    EXPECT_EQ(agent.transform().position(), Vec3(5, 1, -2));
}

TEST_F(NavAgentTest, StoppedAgentBrakesAndHoldsThenResumes) {
    NavigationWorld::AddArea(Rect(-5, -5, 40, 5));
    NavAgent& agent = MakeAgent({0, 0, 0});
    ASSERT_TRUE(agent.SetDestination({30, 0, 0}));
    world.Step(60);
    agent.isStopped = true;
    world.Step(60);  // 3.5 m/s brakes in under half a second
    Vec3 held = agent.transform().position();
    EXPECT_EQ(glm::length(agent.velocity()), 0);
    world.Step(10);
    EXPECT_EQ(agent.transform().position(), held);
    // Stopping holds the route instead of dropping it, so clearing the flag is enough to walk on
    // without a new SetDestination.
    EXPECT_TRUE(agent.hasPath());
    agent.isStopped = false;
    world.Step(10);
    EXPECT_GT(agent.transform().position().x, held.x);
}

TEST_F(NavAgentTest, ReplansWhenMovedFromOutsideOrWhenTheGroundChanges) {
    NavigationWorld::AddArea(Rect(0, 0, 10, 2));
    NavigationWorld::AddArea(Rect(8, 2, 10, 12));
    NavAgent& agent = MakeAgent({1, 0, 1});
    ASSERT_TRUE(agent.SetDestination({1, 0, 1.5f}));
    world.Step(5);
    // Teleported up the second corridor, it must walk back round the corner, not through the gap.
    agent.transform().SetPosition({9, 0, 10});
    for (int i = 0; i < 600; ++i) {
        world.Step();
        ASSERT_TRUE(NavigationWorld::SamplePosition(agent.transform().position(), 0.03f)) << "frame " << i;
    }
    EXPECT_NEAR(glm::length(agent.transform().position() - Vec3(1, 0, 1.5f)), 0, 1e-3f);

    // The ground under the route vanishes: the next plan finds nothing and drops the route.
    NavigationWorld::Clear();
    world.Step();
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Invalid);
}

TEST_F(NavAgentTest, WalksOnWalkableAreaComponentsAtTheirHeight) {
    SceneObject& floor = world.Create("floor");
    floor.AddComponent<WalkableArea>().size = {20, 20};
    floor.transform().SetPosition({0, 0.25f, 0});
    // The agent starts 2.75 above the floor and its goal lies 0.25 below it. Both must settle on
    // the surface, so the final y is 0.25.
    NavAgent& agent = MakeAgent({0, 3, 0});  // dropped in from above
    ASSERT_TRUE(agent.SetDestination({6, 0, 6}));
    WalkUntilResting(agent);
    Vec3 at = agent.transform().position();
    EXPECT_NEAR(at.x, 6, 1e-3f);
    EXPECT_NEAR(at.y, 0.25f, 1e-4f);
    EXPECT_NEAR(at.z, 6, 1e-3f);
    EXPECT_LT(Flat(agent.velocity()), 1e-6f);
}
