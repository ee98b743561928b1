// The random-variant components (when they pick, what they set) and the depth shuffle.
#include <gtest/gtest.h>

#include "platform/Harness.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "scenery/RandomImage.h"
#include "scenery/RandomMaterial.h"
#include "scenery/RandomMesh.h"
#include "scenery/RandomSprite.h"
#include "scenery/RandomizeTransforms.h"

namespace {

using engine::SceneObject;

// The radius is all that tells these sprites apart, so each list entry below gets its own.
engine::Sprite Tinted(float radius) { return engine::Sprite::Rounded(radius); }

TEST(RandomVariantsTest, MeshAndMaterialArePickedOnceAtStart) {
    testing_support::TestWorld world;
    SceneObject& o = world.Create("prop");
    // Kept inactive until both lists are filled, so the components cannot start on empty ones.
    o.SetActive(false);
    auto& renderer = o.AddComponent<engine::MeshRenderer>();
    auto& mesh = o.AddComponent<RandomMesh>();
    mesh.meshes = {11, 22, 33};
    auto& material = o.AddComponent<RandomMaterial>();
    const engine::SharedMaterial red = engine::MakeMaterial({.name = "red"}), blue = engine::MakeMaterial({.name = "blue"});
    material.materials = {red, blue};
    // The mesh component was added first and takes the first value: 0.5 of three gives index 1,
    // and 0.9 of two gives index 1 as well.
    engine::Random::Looks().Script({0.5f, 0.9f});  // the middle mesh, the second material
    o.SetActive(true);
    world.Step();
    EXPECT_EQ(renderer.mesh(), 22u);
    EXPECT_EQ(renderer.sharedMaterial(), blue);

    // Zeros would give mesh 11 and the red material, so a repeated pick could not go unnoticed.
    engine::Random::Looks().Script({0.0f, 0.0f});
    o.SetActive(false);
    o.SetActive(true);
    world.Step();
    EXPECT_EQ(renderer.mesh(), 22u);  // no second pick
    EXPECT_EQ(renderer.sharedMaterial(), blue);
}

TEST(RandomVariantsTest, SpriteAndImagePickAnewEachTimeTheyAreEnabled) {
    testing_support::TestWorld world;
    SceneObject& o = world.Create("sign");
    auto& sprite = o.AddComponent<engine::SpriteRenderer>();
    auto& image = o.AddComponent<engine::Image>();
    o.SetActive(false);
    // Added while the object is inactive: these pick as they are enabled, so their lists and
    // targets must be set before that.
    auto& randomSprite = o.AddComponent<RandomSprite>();
    randomSprite.images = {Tinted(1), Tinted(2), Tinted(3)};
    randomSprite.image = engine::Ref<engine::SpriteRenderer>(sprite);
    auto& randomImage = o.AddComponent<RandomImage>();
    randomImage.images = {Tinted(4), Tinted(5)};
    randomImage.image = engine::Ref<engine::Image>(image);

    engine::Random::Looks().Script({0.1f, 0.9f});
    o.SetActive(true);
    // Checked without a step, since the pick happens inside SetActive: 0.1 of three is index 0,
    // 0.9 of two is index 1.
    EXPECT_EQ(sprite.sprite, Tinted(1));
    EXPECT_EQ(image.sprite, Tinted(5));
    // The values trade places: 0.9 of three is index 2 and 0.1 of two is index 0, so both pictures
    // must change.
    engine::Random::Looks().Script({0.9f, 0.1f});
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_EQ(sprite.sprite, Tinted(3));
    EXPECT_EQ(image.sprite, Tinted(4));

    // An empty list leaves the picture as it is.
    randomSprite.images.clear();
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_EQ(sprite.sprite, Tinted(3));
}

TEST(RandomVariantsTest, TheShuffleSwapsDepthsAndKeepsEachSidePlace) {
    testing_support::TestWorld world;
    SceneObject& group = world.Create("group");
    group.SetActive(false);
    auto& shuffle = group.AddComponent<RandomizeTransforms>();
    std::vector<SceneObject*> members;
    for (int i = 0; i < 3; ++i) {
        SceneObject& m = world.Create("m" + std::to_string(i), group);
        // x and y differ for each member, so a swap that moved more than the depth would show in
        // the final comparison.
        m.transform().SetLocalPosition({float(i), float(10 + i), float(100 * (i + 1))});
        shuffle.transforms.push_back(engine::Ref<SceneObject>(m));
        members.push_back(&m);
    }
    // j = 2, then 2, then 0: z 100 200 300 -> 300 200 100 -> 300 100 200 -> 200 100 300.
    engine::Random::Looks().Script({0.9f, 0.9f, 0.0f});
    group.SetActive(true);
    world.Step();
    // Each partner is drawn from the whole list: the third draw, 0.0, swaps the last member with
    // index 0, which a draw from only the remaining members could not do.
    const float expected[] = {200, 100, 300};
    for (int i = 0; i < 3; ++i) {
        const engine::Vec3 p = members[size_t(i)]->transform().localPosition();
        EXPECT_EQ(p, engine::Vec3(float(i), float(10 + i), expected[i])) << i;
    }
}

}  // namespace
