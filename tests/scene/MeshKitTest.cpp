// The art's own shapes: closed, wound outwards (the renderer culls inward faces), of the size they say.
#include <gtest/gtest.h>

#include <cmath>

#include "ArtTestSupport.h"
#include "platform/graphics/MeshLibrary.h"
#include "platform/graphics/SharedMeshes.h"
#include "scene/art/MeshKit.h"

namespace {

using engine::MeshData;
using engine::Vec2;
using engine::Vec3;
namespace shapes = scene::art::shapes;

TEST(MeshKit, ShapesWindOutwardsWithTheirExpectedVolume) {
    const float pi = engine::kPi;
    struct Case {
        const char* name;
        MeshData mesh;
        float volume;     // expected
        float tolerance;  // fraction
    };
    // A cylinder of radius 0.5 and height 1 turned from its outline, a ring, a chamfered cube (a unit cube
    // less its 12 edge prisms and what its 8 corner cuts take), square prisms, a rock.
    const float b = 0.1f;
    const float bevelled = 1 - 12 * (b * b / 2) * (1 - 2 * b) - 8 * (5 * b * b * b / 6);
    Case cases[] = {
        {"lathe cylinder", shapes::Lathe({{0, 0}, {0, 0.5f}, {1, 0.5f}, {1, 0}}, 48), pi * 0.25f, 0.01f},
        {"lathe about x", shapes::Lathe({{-0.5f, 0}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}}, 48, scene::art::Axis::X), pi * 0.25f, 0.01f},
        {"ring", shapes::Lathe({{-0.1f, 0.3f}, {-0.1f, 0.5f}, {0.1f, 0.5f}, {0.1f, 0.3f}}, 64, scene::art::Axis::Z, true),
         pi * (0.25f - 0.09f) * 0.2f, 0.01f},
        {"bevelled box", shapes::BeveledBox(b), bevelled, 0.02f},
        {"prism", shapes::Prism({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 2), 2.0f, 0.001f},
        {"side profile", shapes::SideProfile({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 2), 2.0f, 0.001f},
        {"rock", shapes::Rock(5), 0.5f, 0.6f},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.mesh.positions.empty());
        EXPECT_TRUE(engine::MeshLibrary::Validate(c.mesh).empty()) << engine::MeshLibrary::Validate(c.mesh);
        float v = art_test::SignedVolume(c.mesh);
        EXPECT_GT(v, 0) << "faces wind inwards";
        EXPECT_NEAR(v, c.volume, c.volume * c.tolerance);
    }
}

TEST(MeshKit, PartialSweepIsCappedAndFacesOut) {
    // A fender: half a ring over the top. Its end caps keep it closed, so it cannot be seen through.
    MeshData arc = shapes::Lathe({{-0.1f, 0.4f}, {-0.1f, 0.5f}, {0.1f, 0.5f}, {0.1f, 0.4f}}, 32, scene::art::Axis::X, true, 0, 180);
    const float pi = engine::kPi;
    EXPECT_NEAR(art_test::SignedVolume(arc), 0.5f * pi * (0.25f - 0.16f) * 0.2f, 0.001f);
    engine::MeshBounds bounds = engine::Meshes::ComputeBounds(arc);
    EXPECT_NEAR(bounds.min.y, 0, 1e-4f);  // from the front (+z) over the top to the back (-z)
    EXPECT_NEAR(bounds.max.y, 0.5f, 1e-3f);
    EXPECT_NEAR(bounds.min.z, -0.5f, 1e-3f);
}

// Seen small, a model drops its facets: round parts keep about half their segments, a lone chamfered block
// becomes a box, and the renderer is told to draw that form below the size where the facets still show.
// A mesh the coarse build cannot simplify gets no distant form.
TEST(MeshKit, CachedMeshesGetACoarseDistantForm) {
    auto build = [] {
        scene::art::MeshKit kit;
        kit.Sphere({0, 0, 0}, {1, 1, 1}).Cylinder({0, 1, 0}, {0.5f, 1, 0.5f}, engine::kIdentityQuat, 12);
        return kit.data();
    };
    engine::MeshLibrary& library = engine::SharedMeshes();
    engine::MeshId id = scene::art::CachedMesh("test/distant", build);
    const float below = scene::art::kCoarseBelowPixels;
    engine::MeshId distant = library.FormAt(id, below - 1);
    ASSERT_NE(distant, id);
    EXPECT_EQ(library.FormAt(id, below + 1), id);
    {
        scene::art::CoarseShapes coarse;
        EXPECT_EQ(library.Find(distant)->TriangleCount(), build().TriangleCount());
    }
    EXPECT_LT(library.Find(distant)->TriangleCount() * 2, library.Find(id)->TriangleCount());
    EXPECT_EQ(scene::art::CoarseShapes::Segments(12), 12);  // the scope is over
    // Smaller still, the far form: fewer facets again.
    engine::MeshId far = library.FormAt(id, below * scene::art::kFarFraction - 1);
    ASSERT_NE(far, distant);
    EXPECT_EQ(library.FormAt(id, below * scene::art::kFarFraction + 1), distant);
    EXPECT_LT(library.Find(far)->TriangleCount(), library.Find(distant)->TriangleCount());
    EXPECT_EQ(library.FormAt(id, 0), far) << "no tiny form unless asked for";

    // Asked for, the tiny form comes after the far one, built under TinyShapes; a build that leaves
    // something out in the crowd gives it.
    auto crowd = [] {
        scene::art::MeshKit kit;
        kit.Block({0, 0, 0}, {1, 1, 1}).Cylinder({0, 1, 0}, {0.5f, 1, 0.5f}, engine::kIdentityQuat, 12);
        if (!scene::art::CoarseShapes::tiny()) kit.Sphere({0, 2, 0}, {0.5f, 0.5f, 0.5f});
        return kit.data();
    };
    engine::MeshId crowded = scene::art::CachedMesh("test/tiny", crowd, {.coarseBelow = 40, .farBelow = 30, .tinyBelow = 20});
    engine::MeshId crowdFar = library.FormAt(crowded, 25), tiny = library.FormAt(crowded, 19);
    ASSERT_NE(tiny, crowdFar);
    EXPECT_EQ(library.FormAt(crowded, 0), tiny);
    EXPECT_FALSE(scene::art::CoarseShapes::tiny());  // the scope is over
    {
        scene::art::TinyShapes small;
        EXPECT_TRUE(scene::art::CoarseShapes::tiny() && scene::art::CoarseShapes::far());
        EXPECT_EQ(library.Find(tiny)->TriangleCount(), crowd().TriangleCount());
    }
    EXPECT_LT(library.Find(tiny)->TriangleCount(), library.Find(crowdFar)->TriangleCount());

    engine::MeshId block = scene::art::BeveledBoxMesh(0.2f);
    EXPECT_EQ(library.Find(library.FormAt(block, 1))->TriangleCount(), 12u);
    EXPECT_EQ(library.FormAt(block, 50), block);
    // Seen small, lone blocks of any bevel, and those under a mesh of their own, are one box: one batch.
    const engine::MeshId own = scene::art::BeveledBoxMesh("test-part", 0.3f);
    EXPECT_NE(own, scene::art::BeveledBoxMesh(0.3f));
    EXPECT_EQ(library.FormAt(own, 1), library.FormAt(block, 1));
    EXPECT_EQ(library.FormAt(scene::art::BeveledBoxMesh(0.35f), 1), library.FormAt(block, 1));

    engine::MeshId box = scene::art::CachedMesh("test/box", [] { return engine::Meshes::Box(); });
    EXPECT_EQ(library.FormAt(box, 0), box);
    EXPECT_FALSE(library.SetDistantForm(box, box, 10));
    EXPECT_FALSE(library.SetDistantForm(box, library.IdLimit(), 10));
}

// The seen-small pieces: a strut is a rod close up and a tube without caps when small, over the same
// length; a panel is one face, turned the way its rotation points +z.
TEST(MeshKit, StrutsLoseTheirCapsAndPanelsFaceTheirWayOnlyWhenSmall) {
    auto rod = [](bool strut) {
        scene::art::MeshKit kit;
        if (strut) kit.Strut({0, 0, 0}, {0, 0, 2}, 0.1f);
        else kit.Rod({0, 0, 0}, {0, 0, 2}, 0.1f);
        return kit.data();
    };
    EXPECT_EQ(rod(true).TriangleCount(), rod(false).TriangleCount());
    {
        scene::art::CoarseShapes coarse;
        engine::MeshData strut = rod(true), bar = rod(false);
        EXPECT_LT(strut.TriangleCount(), bar.TriangleCount());
        engine::MeshBounds a = engine::Meshes::ComputeBounds(strut), b = engine::Meshes::ComputeBounds(bar);
        EXPECT_NEAR(a.min.z, b.min.z, 1e-4f);
        EXPECT_NEAR(a.max.z, b.max.z, 1e-4f);
        for (const engine::Vec3& n : strut.normals) EXPECT_NEAR(n.z, 0, 1e-4f) << "sides only";
    }
    for (float turn : {0.0f, 180.0f}) {
        scene::art::MeshKit kit;
        kit.Panel({0, 0, 1}, {0.2f, 0.1f, 0.05f}, engine::Euler(0, turn, 0));
        ASSERT_EQ(kit.data().TriangleCount(), 2u);
        for (const engine::Vec3& n : kit.data().normals) EXPECT_NEAR(n.z, turn == 0 ? 1.0f : -1.0f, 1e-4f);
    }
}

TEST(MeshKit, KitMergesPlacedShapesAndTheCacheBuildsOnce) {
    scene::art::MeshKit kit;
    kit.Box({2, 0, 0}, {1, 2, 1}).Rod({0, 0, 0}, {0, 0, 3}, 0.1f);
    engine::MeshBounds b = engine::Meshes::ComputeBounds(kit.data());
    EXPECT_NEAR(b.max.x, 2.5f, 1e-4f);
    EXPECT_NEAR(b.max.z, 3.0f, 1e-4f);  // the rod runs from a to b
    EXPECT_NEAR(b.min.y, -1.0f, 1e-4f);

    int builds = 0;
    auto build = [&] {
        ++builds;
        return kit.data();
    };
    engine::MeshId first = scene::art::CachedMesh("test/kit", build);
    engine::MeshId again = scene::art::CachedMesh("test/kit", build);
    EXPECT_NE(first, 0u);
    EXPECT_EQ(first, again);
    EXPECT_EQ(builds, 3);  // once at full detail, once coarse, once far; the second ask builds nothing
    EXPECT_EQ(scene::art::CachedMesh("test/empty", [] { return MeshData{}; }), 0u);

    // Keys: a size that comes out of arithmetic a hair off still finds its mesh; a bevel of 0.125 is not
    // the 0.12 one; families and parts keep apart.
    using scene::art::MeshKey;
    EXPECT_EQ(MeshKey("line", "arch", {34}), "line/arch/34");
    EXPECT_EQ(MeshKey("line", "arch", {0.1f * 340}), MeshKey("line", "arch", {34}));
    EXPECT_NE(MeshKey("shape", "bevel", {0.125f}), MeshKey("shape", "bevel", {0.12f}));
    EXPECT_NE(MeshKey("line", "arch"), MeshKey("prop", "arch"));
}

}  // namespace
