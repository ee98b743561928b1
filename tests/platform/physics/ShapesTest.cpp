// The shapes: which placements touch (following position, rotation and scale), and their world bounds.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class ShapesTest : public PhysicsTest {};

// A row of the table that leaves this as {} puts the object at the origin, unturned and at scale
// 1, so only the placement that matters has to be written out.
struct Placement {
    Vec3 position{0, 0, 0};
    Vec3 euler{0, 0, 0};
    Vec3 scale{1, 1, 1};
};

// Sets the placement directly, with no step afterwards: Overlap has to work from the transform as
// it stands when it is called.
SceneObject& Place(const char* name, const Placement& p) {
    SceneObject& o = CreateObject(name);
    o.transform().SetPosition(p.position);
    o.transform().SetEulerAngles(p.euler);
    o.transform().SetLocalScale(p.scale);
    return o;
}

using Maker = std::function<Collider&(SceneObject&)>;

// Returns a recipe, not a collider: the component is added only when the loop in OverlapTable
// calls it with an object. The size is captured by value because the parameter is gone by then.
Maker BoxOf(Vec3 size) {
    return [size](SceneObject& o) -> Collider& {
        auto& c = o.AddComponent<BoxCollider>();
        c.size = size;
        return c;
    };
}
Maker SphereOf(float radius) {
    return [radius](SceneObject& o) -> Collider& {
        auto& c = o.AddComponent<SphereCollider>();
        c.radius = radius;
        return c;
    };
}
// The height is the full length with both caps, as WorldBounds checks: radius 0.5 and height 4
// span 4 units, not 5.
Maker CapsuleOf(float radius, float height, CapsuleDirection direction) {
    return [=](SceneObject& o) -> Collider& {
        auto& c = o.AddComponent<CapsuleCollider>();
        c.radius = radius;
        c.height = height;
        c.direction = direction;
        return c;
    };
}
// The points are 2D and lie in the object's own x/y plane. Radius 0 leaves a bare line, while a
// larger one thickens it in every direction, z included. The points are copied into the recipe, so
// it can outlive the caller's list.
Maker EdgeOf(std::vector<Vec2> points, float radius) {
    return [=](SceneObject& o) -> Collider& {
        auto& c = o.AddComponent<EdgeCollider2D>();
        c.points = points;
        c.edgeRadius = radius;
        return c;
    };
}

// Two recipes with their placements, and the one answer expected whichever collider is passed
// first.
struct OverlapCase {
    const char* name;
    Maker first;
    Placement at1;
    Maker second;
    Placement at2;
    bool overlap;
};

// Pure geometry: none of these colliders has a body, and no step is run, so the pairing rules for
// contacts play no part here.
TEST_F(ShapesTest, OverlapTable) {
    const Vec3 unit(1);
    const auto X = CapsuleDirection::X, Y = CapsuleDirection::Y, Z = CapsuleDirection::Z;
    // Many rows sit just on either side of a limit. A unit box turned 45 degrees reaches 0.707
    // instead of 0.5, so from x = 1.2 it gets to 0.493 and touches. A sphere at (0.9, 0.9) is
    // 0.566 from the box's corner, beyond its radius of 0.5; at (0.8, 0.8) it is 0.424 away. In
    // the edge's bend, a centre at height 0.8 is 0.566 from each arm and one at 0.4 is 0.283,
    // against a radius of 0.3. A sphere scaled (0.5, 2, 0.5) gets radius 1, not 0.25.
    const OverlapCase cases[] = {
        {"boxes apart", BoxOf(unit), {}, BoxOf(unit), {{1.05f, 0, 0}}, false},
        {"boxes sharing a face", BoxOf(unit), {}, BoxOf(unit), {{1, 0, 0}}, true},
        {"boxes overlapping", BoxOf(unit), {}, BoxOf(unit), {{0.7f, 0.7f, 0.7f}}, true},
        {"a box turned 45 degrees reaches with its edge", BoxOf(unit), {}, BoxOf(unit), {{1.2f, 0, 0}, {0, 45, 0}}, true},
        {"the same box unturned does not", BoxOf(unit), {}, BoxOf(unit), {{1.2f, 0, 0}}, false},
        {"box tilted about two axes, apart", BoxOf(unit), {}, BoxOf(unit), {{1.4f, 0, 0}, {30, 45, 0}}, false},
        {"spheres overlapping", SphereOf(0.5f), {}, SphereOf(0.5f), {{0, 0.99f, 0}}, true},
        {"spheres apart", SphereOf(0.5f), {}, SphereOf(0.5f), {{0, 1.01f, 0}}, false},
        {"sphere near a box corner, inside its bounds but apart", BoxOf(unit), {}, SphereOf(0.5f), {{0.9f, 0.9f, 0}}, false},
        {"sphere touching a box corner", BoxOf(unit), {}, SphereOf(0.5f), {{0.8f, 0.8f, 0}}, true},
        {"sphere inside a box", BoxOf(Vec3(4)), {}, SphereOf(0.1f), {}, true},
        {"upright capsule beside a box", BoxOf(unit), {}, CapsuleOf(0.5f, 2, Y), {{0.99f, 0, 0}}, true},
        {"upright capsule just clear", BoxOf(unit), {}, CapsuleOf(0.5f, 2, Y), {{1.01f, 0, 0}}, false},
        {"capsule along x reaches the box", BoxOf(unit), {}, CapsuleOf(0.25f, 4, X), {{2.2f, 0, 0}}, true},
        {"capsule along y at the same spot does not", BoxOf(unit), {}, CapsuleOf(0.25f, 4, Y), {{2.2f, 0, 0}}, false},
        {"capsule above a box, along z", BoxOf(unit), {}, CapsuleOf(0.5f, 3, Z), {{0, 1.1f, 0}}, false},
        {"capsule crossing a box diagonally", BoxOf(unit), {}, CapsuleOf(0.1f, 6, Y), {{0, 0, 0}, {0, 0, 45}}, true},
        {"crossed capsules", CapsuleOf(0.5f, 4, X), {}, CapsuleOf(0.5f, 4, Z), {{0, 0.9f, 0}}, true},
        {"crossed capsules apart", CapsuleOf(0.5f, 4, X), {}, CapsuleOf(0.5f, 4, Z), {{0, 1.1f, 0}}, false},
        {"capsule end cap", CapsuleOf(0.5f, 2, Y), {}, SphereOf(0.5f), {{0, 1.45f, 0}}, true},
        {"thin edge above a box", BoxOf(unit), {}, EdgeOf({{-5, 0}, {5, 0}}, 0), {{0, 0.6f, 0}}, false},
        {"thick edge above a box", BoxOf(unit), {}, EdgeOf({{-5, 0}, {5, 0}}, 0.2f), {{0, 0.6f, 0}}, true},
        {"thin edge through a box", BoxOf(unit), {}, EdgeOf({{-5, 0}, {5, 0}}, 0), {{0, 0.2f, 0.3f}}, true},
        {"edge turned upright beside a sphere", SphereOf(0.5f), {}, EdgeOf({{-5, 0}, {5, 0}}, 0), {{0.45f, 0, 0}, {0, 0, 90}}, true},
        {"edge corner near a sphere", SphereOf(0.3f), {{0, 0.4f, 0}}, EdgeOf({{-1, 1}, {0, 0}, {1, 1}}, 0), {}, true},
        {"sphere inside the edge's bend, clear of both arms", SphereOf(0.3f), {{0, 0.8f, 0}}, EdgeOf({{-1, 1}, {0, 0}, {1, 1}}, 0), {}, false},
        {"edge corner below a sphere", SphereOf(0.3f), {{0, -0.5f, 0}}, EdgeOf({{-1, 1}, {0, 0}, {1, 1}}, 0), {}, false},
        {"edge points in the x/y plane only", BoxOf(unit), {}, EdgeOf({{-5, 0}, {5, 0}}, 0), {{0, 0, 0.6f}}, false},
        {"a box stretched on x reaches the sphere", BoxOf(unit), {{}, {}, {2, 1, 1}}, SphereOf(0.3f), {{1.2f, 0, 0}}, true},
        {"the unstretched box does not", BoxOf(unit), {}, SphereOf(0.3f), {{1.2f, 0, 0}}, false},
        {"a sphere grows with its largest scale", BoxOf(unit), {}, SphereOf(0.5f), {{1.2f, 0, 0}, {}, {0.5f, 2, 0.5f}}, true},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.name);
        Collider& a = c.first(Place("a", c.at1));
        Collider& b = c.second(Place("b", c.at2));
        // Asked both ways round, because the answer for two different shapes must not depend on
        // which one comes first.
        EXPECT_EQ(Physics::Overlap(a, b), c.overlap);
        EXPECT_EQ(Physics::Overlap(b, a), c.overlap);
        // Each case starts from an empty engine; a and b must not be used after this.
        Engine::Reset();
    }
}

// Colliders follow their parents too (the gang's bikes are children of the moving gang).
TEST_F(ShapesTest, ChildCollidersFollowTheParentsTransform) {
    SceneObject& parent = Make("parent", Vec3(10, 0, 0));
    parent.transform().SetLocalScale(Vec3(2));
    parent.transform().SetEulerAngles(Vec3(0, 90, 0));
    SceneObject& child = Make("child", Vec3(0), &parent.transform());
    // Has to come after Make, which sets a world position and would overwrite the local one.
    child.transform().SetLocalPosition(Vec3(1, 0, 0));  // parent's +x is world -z, doubled: world (10, 0, -2)
    SphereCollider& sphere = child.AddComponent<SphereCollider>();
    sphere.radius = 0.25f;  // 0.5 in the world
    Bounds b = sphere.bounds();
    EXPECT_NEAR(glm::length(b.center - Vec3(10, 0, -2)), 0.0f, 1e-4f);
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-4f);
    // The centres are 0.9 apart and the radii add up to 0.5 + 0.45 = 0.95, so they touch by a
    // small margin that is lost if either the doubled offset or the doubled radius is missed.
    SceneObject& probe = Make("probe", Vec3(10, 0, -2.9f));
    probe.AddComponent<SphereCollider>().radius = 0.45f;
    EXPECT_TRUE(Physics::Overlap(sphere, *probe.GetComponent<SphereCollider>()));
    // Without the doubling the child sits at (10, 0, -1) with radius 0.25: 1.9 from the probe,
    // where 0.7 would be needed. No step runs in between, so a cached world shape would fail here.
    parent.transform().SetLocalScale(Vec3(1));
    EXPECT_FALSE(Physics::Overlap(sphere, *probe.GetComponent<SphereCollider>()));
}

TEST_F(ShapesTest, WorldBounds) {
    SceneObject& turned = Make("turned", Vec3(1, 2, 3));
    turned.transform().SetEulerAngles(Vec3(0, 45, 0));
    BoxCollider& box = turned.AddComponent<BoxCollider>();
    box.size = Vec3(2, 1, 2);
    box.center = Vec3(0, 1, 0);
    Bounds b = box.bounds();
    EXPECT_NEAR(glm::length(b.center - Vec3(1, 3, 3)), 0.0f, 1e-4f);
    // A 2 by 2 footprint turned 45 degrees reaches its half diagonal, cos 45 + sin 45 = 1.414,
    // along x and z. The centre offset lies on the turning axis, so it only lifts the box from y =
    // 2 to y = 3.
    EXPECT_NEAR(b.extents.x, std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-4f);
    EXPECT_NEAR(b.size().z, 2 * std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(b.min().y, 2.5f, 1e-4f);
    EXPECT_NEAR(b.max().x, 1 + std::sqrt(2.0f), 1e-4f);

    SceneObject& lying = Make("lying");
    CapsuleCollider& capsule = lying.AddComponent<CapsuleCollider>();
    capsule.radius = 0.5f;
    capsule.height = 4;
    capsule.direction = CapsuleDirection::Z;
    EXPECT_NEAR(glm::length(capsule.bounds().size() - Vec3(1, 1, 4)), 0.0f, 1e-4f);

    SceneObject& edge = Make("edge", Vec3(0, 0, 5));
    EdgeCollider2D& line = edge.AddComponent<EdgeCollider2D>();
    line.points = {{-3, -1}, {2, 4}};
    line.edgeRadius = 0.5f;
    line.isTrigger = true;
    // The radius widens the box around the points by 0.5 on each axis. The line itself is flat at
    // z = 5, yet its bounds run from 4.5 to 5.5.
    EXPECT_NEAR(glm::length(line.bounds().min() - Vec3(-3.5f, -1.5f, 4.5f)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(line.bounds().max() - Vec3(2.5f, 4.5f, 5.5f)), 0.0f, 1e-4f);

    // A switched-off area still has its bounds: items are spawned inside such areas.
    box.SetEnabled(false);
    EXPECT_NEAR(box.bounds().extents.x, std::sqrt(2.0f), 1e-4f);
}

TEST_F(ShapesTest, BoundsArithmetic) {
    Bounds b = Bounds::FromMinMax(Vec3(-1, 0, 2), Vec3(1, 2, 6));
    EXPECT_EQ(b.center, Vec3(0, 1, 4));
    EXPECT_EQ(b.size(), Vec3(2, 2, 4));
    EXPECT_TRUE(b.Contains(Vec3(1, 2, 6)));  // faces are inside
    EXPECT_FALSE(b.Contains(Vec3(1.01f, 1, 4)));
    // The constructor takes a centre and a full size: this box starts at x = 2 - 1 = 1, exactly on
    // the other's face. Moved to 2.1 it starts at 1.1 and leaves a gap.
    EXPECT_TRUE(b.Intersects(Bounds(Vec3(2, 1, 4), Vec3(2))));  // touching
    EXPECT_FALSE(b.Intersects(Bounds(Vec3(2.1f, 1, 4), Vec3(2))));
    // Only the side that falls short moves: the maximum x goes from 1 to 3 and the minimum stays
    // at -1, so the centre shifts as well.
    b.Encapsulate(Vec3(3, 1, 4));
    EXPECT_EQ(b.max().x, 3.0f);
    EXPECT_EQ(b.min().x, -1.0f);
    // Each axis is clamped on its own: x from 10 down to 3, y stays 1, z from 0 up to 2.
    EXPECT_EQ(b.ClosestPoint(Vec3(10, 1, 0)), Vec3(3, 1, 2));
}

}  // namespace
}  // namespace physics_test
