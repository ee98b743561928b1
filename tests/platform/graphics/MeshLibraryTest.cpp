// The mesh registry: built-in shapes under fixed ids, user meshes that can be rebuilt or dropped, and
// malformed data refused before it can reach the GPU.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/graphics/MeshLibrary.h"

namespace engine {
namespace {

TEST(MeshLibrary, HoldsTheStandardShapesUnderFixedIds) {
    MeshLibrary library;
    struct Builtin {
        MeshId id;
        const char* name;
    };
    for (Builtin b : {Builtin{MeshLibrary::kBox, "box"}, Builtin{MeshLibrary::kSphere, "sphere"},
                      Builtin{MeshLibrary::kCylinder, "cylinder"}, Builtin{MeshLibrary::kCapsule, "capsule"},
                      Builtin{MeshLibrary::kCone, "cone"}, Builtin{MeshLibrary::kPlane, "plane"},
                      Builtin{MeshLibrary::kWedge, "wedge"}, Builtin{MeshLibrary::kTorus, "torus"}}) {
        ASSERT_NE(library.Find(b.id), nullptr) << b.name;
        EXPECT_EQ(library.Name(b.id), b.name);
        EXPECT_GT(library.Revision(b.id), 0u);
    }
    EXPECT_EQ(library.Find(0), nullptr);
    EXPECT_EQ(library.IdLimit(), MeshLibrary::kFirstUserMesh);
    // The renderer culls with this sphere: the box's reaches its corners.
    EXPECT_NEAR(library.BoundingRadius(MeshLibrary::kBox), std::sqrt(3.0f) / 2, 1e-5f);
    // Built-ins cannot be swapped out or removed from under every MeshRenderer that uses them.
    EXPECT_FALSE(library.Replace(MeshLibrary::kBox, Meshes::Sphere()));
    EXPECT_FALSE(library.Remove(MeshLibrary::kSphere));
    EXPECT_NE(library.Find(MeshLibrary::kSphere), nullptr);
}

TEST(MeshLibrary, UserMeshesAreReplacedInPlaceAndIdsAreNeverReused) {
    MeshLibrary library;
    MeshId road = library.Add(Meshes::Plane(1, 8), "road");
    ASSERT_EQ(road, MeshLibrary::kFirstUserMesh);
    uint32_t revision = library.Revision(road);
    uint64_t changes = library.ChangeCount();

    ASSERT_TRUE(library.Replace(road, Meshes::Plane(1, 16)));
    EXPECT_EQ(library.Find(road)->TriangleCount(), size_t(32));
    EXPECT_NE(library.Revision(road), revision);  // the renderer uploads it again
    EXPECT_GT(library.ChangeCount(), changes);

    ASSERT_TRUE(library.Remove(road));
    EXPECT_EQ(library.Find(road), nullptr);
    EXPECT_EQ(library.Revision(road), 0u);
    EXPECT_FALSE(library.Remove(road));
    EXPECT_FALSE(library.Replace(road, Meshes::Box()));
    // A new mesh gets a new id: a stale id held somewhere must not draw the newcomer.
    EXPECT_GT(library.Add(Meshes::Box(), "crate"), road);
}

TEST(MeshLibrary, RefusesMalformedDataWithAWarning) {
    MeshData good = Meshes::Box();
    struct Bad {
        const char* what;
        MeshData data;
    };
    Bad cases[] = {{"empty", MeshData{}}, {"normals", good}, {"uvs", good}, {"count", good}, {"range", good}};
    cases[1].data.normals.pop_back();
    cases[2].data.uvs.clear();
    cases[3].data.indices.pop_back();
    cases[4].data.indices[5] = uint32_t(good.positions.size());

    MeshLibrary library;
    MeshId user = library.Add(good, "user");
    for (Bad& bad : cases) {
        LogCapture log;
        EXPECT_EQ(library.Add(bad.data, "broken"), 0u) << bad.what;
        ASSERT_EQ(log.Lines().size(), 1u) << bad.what;
        EXPECT_NE(log.Lines()[0].find("mesh 'broken' not added"), std::string::npos) << bad.what;
        // A failed rebuild keeps the mesh that was there.
        EXPECT_FALSE(library.Replace(user, bad.data)) << bad.what;
        EXPECT_EQ(library.Find(user)->TriangleCount(), good.TriangleCount()) << bad.what;
    }
}

// What is drawn at each size: a mesh with a coarse stand-in that has a coarser one of its own steps down
// twice as it shrinks; one hidden when small draws nothing below that size; a loop of stand-ins (a
// builder's mistake) still ends.
TEST(MeshLibrary, DrawsTheSmallestFormMeantForTheSizeOnScreen) {
    MeshLibrary library;
    MeshId full = library.Add(Meshes::Sphere(24, 16), "ball");
    MeshId coarse = library.Add(Meshes::Sphere(12, 8), "ball/distant");
    MeshId far = library.Add(Meshes::Sphere(6, 4), "ball/far");
    ASSERT_TRUE(library.SetDistantForm(full, coarse, 20));
    ASSERT_TRUE(library.SetDistantForm(coarse, far, 8));
    struct Case {
        float pixels;
        MeshId drawn;
    };
    for (Case c : {Case{100, full}, Case{20, full}, Case{19, coarse}, Case{8, coarse}, Case{7, far}, Case{0, far}})
        EXPECT_EQ(library.FormAt(full, c.pixels), c.drawn) << c.pixels;

    ASSERT_TRUE(library.SetHiddenBelow(full, 3));
    EXPECT_EQ(library.FormAt(full, 2.9f), 0u);
    EXPECT_EQ(library.FormAt(full, 3), far);
    EXPECT_FALSE(library.SetHiddenBelow(library.IdLimit(), 3));

    // A removed stand-in is skipped: the last live form is drawn.
    ASSERT_TRUE(library.Remove(far));
    EXPECT_EQ(library.FormAt(full, 5), coarse);

    ASSERT_TRUE(library.SetDistantForm(coarse, full, 8));
    MeshId drawn = library.FormAt(full, 5);
    EXPECT_TRUE(drawn == full || drawn == coarse);
}

}  // namespace
}  // namespace engine
