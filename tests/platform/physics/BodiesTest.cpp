// Bodies: velocity and forces, kinematic moves, freezes, and dynamic bodies stopped by walls.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class BodiesTest : public PhysicsTest {};

// Walks its body at a steady velocity each physics step, the way the home-phase leader is steered.
class Walker : public Component {
public:
    Vec3 velocity{0, 0, 3};
    Rigidbody* body = nullptr;
    void FixedUpdate() override { body->SetVelocity(velocity); }
};

// Drifts a body towards a point by at most `step` per physics step through kinematic moves.
class Drifter : public Component {
public:
    Vec3 point{0, 0, 0};
    float step = 0.2f;
    Rigidbody* body = nullptr;
    int steps = 0;
    void FixedUpdate() override {
        ++steps;
        body->MovePosition(MoveTowards(body->position(), point, step));
    }
};

SceneObject& Wall(PhysicsTest& t, const Vec3& position, const Vec3& size) {
    (void)t;
    SceneObject& wall = CreateObject("wall");
    wall.transform().SetPosition(position);
    wall.AddComponent<BoxCollider>().size = size;
    return wall;
}

TEST_F(BodiesTest, DynamicBodyWalkingIntoAWallStopsAtItAndReportsOneCollision) {
    Wall(*this, Vec3(0, 0, 5), Vec3(10, 2, 1));  // its near face is at z = 4.5
    SceneObject& leader = Make("leader");
    Rigidbody& rb = Body(leader, false);
    rb.constraints = RigidbodyConstraints::FreezeRotation;
    CapsuleCollider& capsule = leader.AddComponent<CapsuleCollider>();
    capsule.radius = 0.5f;
    capsule.height = 2;
    Listener& heard = Listen(leader, "leader");
    Walker& walker = leader.AddComponent<Walker>();
    walker.body = &rb;
    walker.velocity = Vec3(1, 0, 3);  // into the wall and along it

    float furthest = 0;
    for (int i = 0; i < 150; ++i) {
        Steps();
        furthest = std::max(furthest, leader.transform().position().z);
    }
    EXPECT_NEAR(leader.transform().position().z, 4.0f, 1e-3f);
    EXPECT_LE(furthest, 4.0f + 1e-3f);  // never inside the wall after a step
    EXPECT_NEAR(leader.transform().position().x, 3.0f, 1e-3f);  // slid along it at full sideways speed
    EXPECT_EQ(TakeHeard(), Lines{"leader#wall"});
    ASSERT_EQ(heard.collisions.size(), 1u);
    const Collision& hit = heard.collisions[0];
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.thisCollider, &capsule);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);  // from the wall towards the leader
    EXPECT_NEAR(hit.relativeVelocity.z, 3.0f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 4.5f, 0.1f);

    // Left alone, it stays against the wall: the speed into it is gone, and no new report comes.
    walker.SetEnabled(false);
    EXPECT_NEAR(rb.velocity().z, 0.0f, 1e-5f);
    Steps(20);
    EXPECT_EQ(TakeHeard(), Lines{});
}

TEST_F(BodiesTest, DynamicBodyIsStoppedInACorner) {
    Wall(*this, Vec3(0, 0, 5), Vec3(10, 2, 1));
    Wall(*this, Vec3(3, 0, 0), Vec3(1, 2, 20));  // near face at x = 2.5
    SceneObject& leader = Make("leader");
    Rigidbody& rb = Body(leader, false);
    leader.AddComponent<SphereCollider>().radius = 0.5f;
    Walker& walker = leader.AddComponent<Walker>();
    walker.body = &rb;
    walker.velocity = Vec3(2, 0, 2);
    Steps(200);
    EXPECT_NEAR(leader.transform().position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(leader.transform().position().z, 4.0f, 1e-3f);
}

// Dropped deep into a wall (a template placed badly, a teleport), a body leaves by the nearest face.
TEST_F(BodiesTest, BodyStartingInsideAWallLeavesByTheNearestFace) {
    Wall(*this, Vec3(0, 0, 5), Vec3(10, 2, 1));
    SceneObject& leader = Make("leader", Vec3(0.3f, 0, 4.8f));
    Body(leader, false);
    leader.AddComponent<SphereCollider>().radius = 0.5f;
    Steps();
    EXPECT_NEAR(glm::length(leader.transform().position() - Vec3(0.3f, 0, 4.0f)), 0.0f, 1e-4f);
}

TEST_F(BodiesTest, KinematicMovesReachAPointOneAwayInExactlyFiveSteps) {
    SceneObject& mover = Make("mover");
    Rigidbody& rb = Body(mover);
    mover.AddComponent<SphereCollider>().radius = 0.05f;
    Listen(mover, "mover");
    Drifter& drift = mover.AddComponent<Drifter>();
    drift.body = &rb;
    drift.point = Vec3(0, 0, 1);
    SceneObject& centre = Make("centre", Vec3(0, 0, 1));
    Box(centre, Vec3(0.1f), true);  // reached only on the last step

    for (int step = 1; step <= 4; ++step) {
        Steps();
        EXPECT_LT(mover.transform().position().z, 1.0f) << "step " << step;
    }
    EXPECT_EQ(TakeHeard(), Lines{});
    Steps();
    EXPECT_EQ(mover.transform().position(), Vec3(0, 0, 1));
    EXPECT_EQ(TakeHeard(), Lines{"mover<centre"});  // the move is in place before contacts are found
    Steps(10);
    EXPECT_EQ(mover.transform().position(), Vec3(0, 0, 1));
    EXPECT_EQ(drift.steps, 15);
}

struct ForceCase {
    ForceMode mode;
    float expectedSpeed;  // after one step, with mass 2 and a push of 10
};

TEST_F(BodiesTest, ForceModesChangeVelocityAtTheNextStep) {
    const ForceCase cases[] = {
        {ForceMode::Force, 10.0f / 2 * kStep},
        {ForceMode::Acceleration, 10.0f * kStep},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const ForceCase& c : cases) {
        SceneObject& o = Make("pushed");
        Rigidbody& rb = Body(o, false);
        rb.mass = 2;
        rb.AddForce(Vec3(0, 0, 10), c.mode);
        EXPECT_EQ(rb.velocity(), Vec3(0));  // applied in the step, not at once
        Steps();
        EXPECT_NEAR(rb.velocity().z, c.expectedSpeed, 1e-5f) << int(c.mode);
        EXPECT_NEAR(o.transform().position().z, c.expectedSpeed * kStep, 1e-5f) << int(c.mode);
        Steps();  // forces last one step only
        EXPECT_NEAR(rb.velocity().z, c.expectedSpeed, 1e-5f) << int(c.mode);
    }
}

TEST_F(BodiesTest, GravityPullsDynamicBodiesOnly) {
    SceneObject& falling = Make("falling", Vec3(0, 10, 0));
    falling.AddComponent<Rigidbody>();
    SceneObject& floating = Make("floating", Vec3(0, 10, 0));
    floating.AddComponent<Rigidbody>().useGravity = false;
    SceneObject& held = Make("held", Vec3(0, 10, 0));
    Rigidbody& heldBody = held.AddComponent<Rigidbody>();
    heldBody.SetKinematic(true);
    heldBody.AddForce(Vec3(0, 100, 0), ForceMode::VelocityChange);  // ignored by a kinematic body
    Steps(50);  // one second
    // Explicit Euler: y drops by g·dt² · (1 + 2 + ... + 50).
    EXPECT_NEAR(falling.transform().position().y, 10.0f - 9.81f * kStep * kStep * (50 * 51 / 2), 1e-3f);
    EXPECT_NEAR(falling.GetComponent<Rigidbody>()->velocity().y, -9.81f, 1e-3f);
    EXPECT_EQ(floating.transform().position(), Vec3(0, 10, 0));
    EXPECT_EQ(held.transform().position(), Vec3(0, 10, 0));
}

TEST_F(BodiesTest, FrozenAxesStayPut) {
    SceneObject& o = Make("frozen");
    Rigidbody& rb = Body(o, false);
    rb.constraints = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotationY;
    rb.SetVelocity(Vec3(5, 1, 0));
    rb.SetAngularVelocity(Vec3(0, 90, 0));
    SceneObject& spinner = Make("spinner");
    Rigidbody& spin = Body(spinner, false);
    spin.angularDrag = 0;
    spin.SetAngularVelocity(Vec3(0, 90, 0));
    Steps(10);
    EXPECT_EQ(o.transform().position().x, 0.0f);
    EXPECT_NEAR(o.transform().position().y, 10 * kStep, 1e-5f);
    EXPECT_NEAR(Angle(o.transform().rotation(), kIdentityQuat), 0.0f, 1e-3f);
    EXPECT_NEAR(Angle(spinner.transform().rotation(), kIdentityQuat), 90.0f * 10 * kStep, 1e-2f);
}

TEST_F(BodiesTest, MoveRotationTurnsAtTheStep) {
    SceneObject& o = Make("turner");
    Rigidbody& rb = Body(o);
    rb.MoveRotation(Euler(0, 90, 0));
    EXPECT_NEAR(Angle(o.transform().rotation(), kIdentityQuat), 0.0f, 1e-3f);
    Steps();
    EXPECT_NEAR(Angle(rb.rotation(), Euler(0, 90, 0)), 0.0f, 1e-2f);
}

// The home phase makes the gang's body kinematic for the hand-over and dynamic again for the run: the
// speed it had before must not come back.
TEST_F(BodiesTest, BecomingKinematicDropsTheOldSpeed) {
    SceneObject& o = Make("gang");
    Rigidbody& rb = Body(o, false);
    rb.SetVelocity(Vec3(0, 0, 7));
    Steps();
    rb.SetKinematic(true);
    EXPECT_EQ(rb.velocity(), Vec3(0));
    rb.SetKinematic(false);
    Vec3 at = o.transform().position();
    Steps(5);
    EXPECT_EQ(o.transform().position(), at);
}

// A kinematic body drives into a dynamic one and pushes it ahead; the dynamic one hears who hit it.
TEST_F(BodiesTest, KinematicBodyPushesDynamicOnes) {
    SceneObject& pusher = Make("pusher");
    Rigidbody& kin = Body(pusher);
    Box(pusher);
    SceneObject& crate = Make("crate", Vec3(0, 0, 1.5f));
    Body(crate, false);
    Box(crate);
    Listener& heard = Listen(crate, "crate");
    for (int i = 1; i <= 10; ++i) {
        kin.MovePosition(Vec3(0, 0, 0.1f * float(i)));
        Steps();
    }
    EXPECT_NEAR(crate.transform().position().z, 2.0f, 1e-3f);
    EXPECT_NEAR(pusher.transform().position().z, 1.0f, 1e-4f);
    ASSERT_EQ(heard.collisions.size(), 1u);
    EXPECT_EQ(heard.collisions[0].rigidbody, &kin);
    EXPECT_NEAR(heard.collisions[0].relativeVelocity.z, -0.1f / kStep, 1e-3f);
}

}  // namespace
}  // namespace physics_test
