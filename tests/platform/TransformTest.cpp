// Transform hierarchy maths, re-parenting, sibling order, and handles to destroyed objects.
#include <cmath>

#include <gtest/gtest.h>

#include "Harness.h"

using namespace engine;
using testing_support::TestWorld;

namespace {
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(TransformTest, WorldValuesComposeDownTheHierarchy) {
    TestWorld world;
    Transform& parent = world.Create("parent").transform();
    parent.SetPosition(Vec3(10, 0, 0));
    parent.SetRotation(Euler(0, 90, 0));
    parent.SetLocalScale(Vec3(2));
    Transform& child = world.Create("child", &parent).transform();
    child.SetLocalPosition(Vec3(0, 0, 1));
    ExpectNear(child.position(), Vec3(12, 0, 0));  // forward of a yawed, scaled parent
    ExpectNear(child.forward(), Vec3(1, 0, 0));
    ExpectNear(child.lossyScale(), Vec3(2));
    child.SetPosition(Vec3(10, 0, -4));
    ExpectNear(child.localPosition(), Vec3(2, 0, 0));
    ExpectNear(parent.InverseTransformPoint(parent.TransformPoint(Vec3(1, 2, 3))), Vec3(1, 2, 3));
    child.SetRotation(Euler(0, 0, 0));
    EXPECT_NEAR(child.localEulerAngles().y, 270, 1e-3);
}

// A setter stores exactly what it always did, to the bit, whether or not the value was already there:
// a world rotation is normalized once, and -0 replaces 0 (what the game's sums later make of them must
// not change with the engine's bookkeeping).
TEST(TransformTest, SettersStoreTheirValuesToTheBit) {
    TestWorld world;
    Transform& root = world.Create("root").transform();
    const Quat raw(-2.23076916f, -3.57142854f, -1.090909f, -5.0f);  // normalized twice, its last bits change
    root.SetRotation(raw);
    EXPECT_TRUE(SameBits(root.localRotation(), glm::normalize(raw)));
    root.SetLocalPosition({-0.0f, 1, 2});
    EXPECT_TRUE(std::signbit(root.localPosition().x));
    root.SetLocalPosition({0.0f, 1, 2});
    EXPECT_FALSE(std::signbit(root.localPosition().x));
}

TEST(TransformTest, SetParentKeepsWorldOrLocalValues) {
    TestWorld world;
    Transform& a = world.Create("a").transform();
    a.SetPosition(Vec3(5, 0, 0));
    a.SetLocalScale(Vec3(2));
    Transform& b = world.Create("b").transform();
    b.SetPosition(Vec3(1, 1, 1));
    b.SetParent(&a);
    ExpectNear(b.position(), Vec3(1, 1, 1));
    ExpectNear(b.lossyScale(), Vec3(1));
    Transform& c = world.Create("c").transform();
    c.SetLocalPosition(Vec3(1, 0, 0));
    c.SetParent(&a, false);
    ExpectNear(c.position(), Vec3(7, 0, 0));
    // No cycles.
    a.SetParent(&c);
    EXPECT_EQ(a.parent(), nullptr);
}

TEST(TransformTest, SiblingOrderAndActivityFollowTheParent) {
    TestWorld world;
    SceneObject& root = world.Create("root");
    SceneObject& x = world.Create("x", root);
    SceneObject& y = world.Create("y", root);
    SceneObject& z = world.Create("z", root);
    EXPECT_EQ(z.transform().GetSiblingIndex(), 2);
    z.transform().SetAsFirstSibling();
    EXPECT_EQ(&root.transform().GetChild(0), &z.transform());
    EXPECT_EQ(&root.transform().GetChild(1), &x.transform());
    x.transform().SetAsLastSibling();
    EXPECT_EQ(&root.transform().GetChild(2), &x.transform());
    EXPECT_EQ(y.transform().GetSiblingIndex(), 1);

    root.SetActive(false);
    EXPECT_TRUE(y.activeSelf());
    EXPECT_FALSE(y.activeInHierarchy());
    SceneObject& other = world.Create("other");
    y.transform().SetParent(&other.transform());
    EXPECT_TRUE(y.activeInHierarchy());
}

TEST(TransformTest, RefReadsEmptyOnlyAfterTheEndOfFrameFlush) {
    TestWorld world;
    SceneObject& o = world.Create("o");
    Ref<SceneObject> ref(o);
    Ref<Transform> tref(o.transform());
    Ref<SceneObject> empty;
    EXPECT_TRUE(ref);
    EXPECT_TRUE(empty == nullptr);
    Destroy(o);
    EXPECT_TRUE(ref);
    world.Step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_TRUE(tref == nullptr);
    EXPECT_TRUE(ref == empty);
    // A new object in the freed slot is not mistaken for the old one.
    SceneObject& again = world.Create("again");
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Ref<SceneObject>(again));
}
