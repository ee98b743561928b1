/*
 * Builds the road's end line and its finish as child nodes under the caller's root. Most of the
 * geometry is merged in a MeshKit inside a CachedMesh callback, keyed by the sizes that shape it,
 * so a second line of the same width reuses the stored meshes and gets just new nodes and paint.
 * BuildFinishLine hands back references into what it built: the holder, which can be shown or
 * hidden as one, and the stopping points, which hang outside it with the steps.
 */
#include "scene/art/LineArt.h"

#include <string>

#include "platform/Engine.h"
#include "platform/rendering/WorldText.h"
#include "scene/art/ArtMaterials.h"
#include "scene/art/ArtParts.h"
#include "scene/art/MeshKit.h"
#include "scene/art/TrimmedShapes.h"

namespace scene::art {

using engine::Euler;
using engine::kIdentityQuat;
using engine::MeshId;
using engine::Quat;
using engine::Ref;
using engine::SceneObject;
using engine::Vec3;

namespace {

// A chequered band across x, `rows` squares deep along z, centred on the origin. parity 0: the white squares.
MeshId Chequers(float width, int rows, int parity) {
    return CachedMesh(MeshKey("line", parity ? "chequer-dark" : "chequer-light", {width, float(rows)}), [=] {
        MeshKit kit;
        // Only the squares' tops: they are a few centimetres thick and lie on the road.
        static const engine::MeshData top = trimmed::Box(trimmed::kTop);
        const float square = 1.0f;
        // Whole squares only, cut down and then centred: a width of 7.5 gives 7 columns starting
        // at x0 = -3.5, which leaves a quarter unit bare at either side.
        int columns = int(width / square);
        float x0 = -float(columns) * square * 0.5f;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                if ((r + c) % 2 == parity)
                    kit.Add(top, {x0 + (float(c) + 0.5f) * square, 0.02f, (float(r) + 0.5f - float(rows) * 0.5f) * square},
                            {square, 0.04f, square});
        return kit.data();
    });
}

void ChequeredBand(SceneObject& parent, float width, int rows) {
    SceneObject& band = Node(parent.transform(), "Chequers");
    // One mesh per colour, since a draw takes a single paint. The two parities share no square, so
    // the meshes do not overlap.
    Draw(band, Chequers(width, rows, 0), Paint(0xfafafa));
    Draw(band, Chequers(width, rows, 1), Paint(0x2b2d35));
}

}  // namespace

void BuildEndLine(SceneObject& root, float width) {
    ChequeredBand(root, width, 2);
    const float half = width * 0.5f;
    MeshId posts = CachedMesh(MeshKey("line", "end-posts", {width}), [=] {
        MeshKit kit;
        for (float x : {-half - 0.6f, half + 0.6f}) {
            kit.Cylinder({x, 2.0f, 0}, {0.18f, 4.0f, 0.18f}, kIdentityQuat, 8);
            kit.Sphere({x, 4.05f, 0}, {0.3f, 0.3f, 0.3f}, kIdentityQuat, 8, 5);
        }
        return kit.data();
    });
    MeshId flags = CachedMesh(MeshKey("line", "end-flags", {width}), [=] {
        MeshKit kit;
        // Flags fly inwards, over the road.
        for (float s : {-1.0f, 1.0f}) {
            float x = s * (half + 0.6f);
            // Minus s turns the outline towards x = 0 on both sides. That reverses its winding for
            // one of them, which Prism allows because it orients its faces itself.
            kit.Add(shapes::Prism({{0, 0}, {-s * 1.6f, -0.1f}, {-s * 1.6f, -1.0f}, {0, -0.9f}}, 0.06f), {x, 3.8f, 0});
        }
        return kit.data();
    });
    Draw(Node(root.transform(), "Posts"), posts, Paint(0x4d5566));
    Draw(Node(root.transform(), "Flags"), flags, Paint(0xff4d5a));
}

FinishLineLook BuildFinishLine(SceneObject& root, float width, int rows) {
    FinishLineLook look;
    SceneObject& holder = Node(root.transform(), "Finish");
    look.lineHolder = Ref<SceneObject>(holder);
    // The band is a fixed 3 squares deep; `rows` counts the multiplier steps below.
    ChequeredBand(holder, width, 3);
    const float half = width * 0.5f;
    // An inflatable arch: fat round pillars and a beam carrying the banner.
    MeshId arch = CachedMesh(MeshKey("line", "arch", {width}), [=] {
        MeshKit kit;
        for (float x : {-half - 0.4f, half + 0.4f}) kit.Add(engine::Meshes::Capsule(10, 3), {x, 3.6f, 0}, {1.4f, 3.6f, 1.4f});
        kit.Add(engine::Meshes::Capsule(10, 3), {0, 7.2f, 0}, {1.3f, half + 1.2f, 1.3f}, Euler(0, 0, 90));
        return kit.data();
    });
    MeshId banner = CachedMesh(MeshKey("line", "banner", {width}), [=] {
        MeshKit kit;
        kit.Block({0, 7.2f, -0.55f}, {width * 0.5f, 1.3f, 0.2f}, kIdentityQuat, 0.2f);
        return kit.data();
    });
    CastBlobShadow(Draw(Node(holder.transform(), "Arch"), arch, Paint(0xff4d5a)), 1.2f, 0.25f);
    Draw(Node(holder.transform(), "Banner"), banner, Paint(0xffd43b));
    // The banner's face is at z = -0.55 - 0.1 = -0.65, so the text floats 0.05 in front of it.
    SceneObject& title = Node(holder.transform(), "Title", {0, 7.2f, -0.7f});
    auto& text = title.AddComponent<engine::WorldText>();
    text.SetText("FINISH");
    text.size = 1.1f;
    text.color = engine::ColorFromHex(0xc92a2a);

    static const unsigned colours[] = {0xff6b6b, 0xffa94d, 0xffd43b, 0x69db7c, 0x38d9a9, 0x4dabf7, 0x748ffc, 0x9775fa, 0xda77f2, 0xf783ac};
    // Hung on the root and not the holder, so hiding the arch leaves the steps in place.
    SceneObject& steps = Node(root.transform(), "Multipliers");
    for (int r = 0; r < rows; ++r) {
        // Low pads, so the enemy gang riding in to the line passes over them and not through them.
        const float z = 6 + 4 * float(r), top = 0.1f + 0.03f * float(r);
        SceneObject& step = Node(steps.transform(), "Step " + std::to_string(r + 1), {0, 0, z});
        // Raised by half its height so that its underside rests at y = 0. A depth of 3.8 in a
        // spacing of 4 leaves gaps of 0.2, and the colours repeat after ten steps.
        Part(step.transform(), "Block", BeveledBoxMesh(0.04f), Paint(colours[r % 10]), {0, top / 2, 0}, {16, top, 3.8f});
        SceneObject& label = Node(step.transform(), "Label", {0, top + 0.02f, -0.4f}, Euler(90, 0, 0));
        auto& words = label.AddComponent<engine::WorldText>();
        words.SetText("x" + std::to_string(r + 1));
        words.size = 2.2f;
        words.color = engine::ColorFromHex(0xffffff, 0.95f);
        SceneObject& point = Node(step.transform(), "Point", {0, top + 0.2f, 0});
        // Pushed in step order: index 0 is the step labelled x1, at z = 6.
        look.endPlusPoints.push_back(Ref<engine::Transform>(point.transform()));
    }
    return look;
}

}  // namespace scene::art
