#pragma once
// Building the game's own meshes: a few shapes beyond the engine's standard ones (turned profiles,
// chamfered boxes, extruded outlines, rocks), and MeshKit, which merges many placed shapes into one mesh.
// A model part made of a dozen pieces of one colour becomes one mesh and one renderer, and a gang of
// identical bikes draws each such mesh in one instanced batch.
//
// Every mesh is registered once in the game's mesh library (engine::SharedMeshes()) under a key and
// reused from then on: models are built the same way every time, so their meshes never change.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/graphics/Meshes.h"
#include "platform/graphics/RenderFrame.h"

namespace scene::art {

enum class Axis : uint8_t { X, Y, Z };

namespace shapes {

// A profile turned about an axis. Each profile point is (along the axis, radius); the outline runs from
// the start of the axis outwards, along the outside and back in (so the solid lies to its right), which
// is what keeps every face pointing out. `closedLoop` joins the last point back to the first (a tyre's
// cross-section). A sweep of less than 360 degrees gets flat end caps when the profile is a closed loop.
// Angles: about X from +z towards +y, about Y from +x towards +z, about Z from +x towards +y.
engine::MeshData Lathe(const std::vector<engine::Vec2>& profile, int segments, Axis axis = Axis::Y,
                       bool closedLoop = false, float fromDegrees = 0, float toDegrees = 360);
// A 1 × 1 × 1 box centred on the origin whose edges are cut off `bevel` deep (0 < bevel < 0.5): the
// chunky, toy-like block most of the models are made of (a plain box under CoarseShapes).
engine::MeshData BeveledBox(float bevel = 0.12f);
// A convex outline in the x/y plane (either winding) pushed out `depth` along z, centred on z = 0.
engine::MeshData Prism(const std::vector<engine::Vec2>& outline, float depth);
// A convex outline in the z/y plane (a side view: x of each point is z, y is y) pushed out `width`
// along x, centred on x = 0: fairings, fenders, tanks seen from the side.
engine::MeshData SideProfile(const std::vector<engine::Vec2>& outline, float width);
// A lumpy low-poly boulder about one unit across; the same seed gives the same rock.
engine::MeshData Rock(uint32_t seed, float roughness = 0.18f);

}  // namespace shapes

// Models seen small. While one of these lives, the shapes above and below are built with fewer facets:
// round things with about half their segments (never fewer than six), rods as square bars; a lone chamfered block (BeveledBox)
// becomes a plain box, while the blocks inside a kit keep their bevels, whose light shapes hair and helmets,
// unless `kitBlocksAsBoxes` (a bike's body, whose blocks are a few pixels wide by then).
// CachedMesh builds every mesh a second time this way and draws that form when the mesh is small on
// screen, where the lost facets would be a pixel or less.
class CoarseShapes {
public:
    explicit CoarseShapes(bool kitBlocksAsBoxes = false);
    ~CoarseShapes();
    CoarseShapes(const CoarseShapes&) = delete;
    CoarseShapes& operator=(const CoarseShapes&) = delete;
    static bool active();
    static bool far();  // inside a FarShapes scope
    static bool tiny();  // inside a TinyShapes scope
    static int Segments(int segments);  // what a round shape of `segments` gets now

private:
    bool outerBoxes_;
};

// Models seen from far off, a few pixels across: coarser still. Round things keep about a third of their
// segments (never fewer than four), rods are three-sided bars and the thinnest of them (pegs, stalks, wires)
// are left out, spheres have three rings; chamfered blocks in a kit stay chamfered (a rider's hair still
// shows the face round its edges) unless `kitBlocksAsBoxes`. CachedMesh builds every mesh a third time
// this way and draws it when smaller than the coarse form's size.
class FarShapes {
public:
    explicit FarShapes(bool kitBlocksAsBoxes = false);
    ~FarShapes();
    FarShapes(const FarShapes&) = delete;
    FarShapes& operator=(const FarShapes&) = delete;

private:
    CoarseShapes coarse_;
};

// Models seen as a few dozen pixels, the crowd of a gang from the run camera: the far form's shapes, with
// spheres of two rings and every chamfered block in a kit a plain box; beyond that, art code leaves out
// what cannot be told apart at that size (tiny()): the parts hidden behind others from the run camera,
// details a pixel across. CachedMesh builds a mesh a fourth time this way when its sizes ask for it
// (FormSizes::tinyBelow).
class TinyShapes {
public:
    TinyShapes();
    ~TinyShapes();
    TinyShapes(const TinyShapes&) = delete;
    TinyShapes& operator=(const TinyShapes&) = delete;

private:
    FarShapes far_;
};

// Below this radius on screen, in pixels, a cached mesh is drawn in its coarse form.
inline constexpr float kCoarseBelowPixels = 20;
// The far form is drawn below this share of the size where the coarse form starts.
inline constexpr float kFarFraction = 0.5f;
// Under FarShapes, rods thinner than this radius are left out.
inline constexpr float kFarThinRod = 0.03f;

// Places shapes into one mesh.
class MeshKit {
public:
    // `shape` scaled by `size`, turned by `rotation`, then moved to `position`.
    MeshKit& Add(const engine::MeshData& shape, const engine::Vec3& position, const engine::Vec3& size = {1, 1, 1},
                 const engine::Quat& rotation = engine::kIdentityQuat);
    // The engine's unit shapes, low-poly where that reads better.
    MeshKit& Box(const engine::Vec3& position, const engine::Vec3& size, const engine::Quat& rotation = engine::kIdentityQuat);
    MeshKit& Block(const engine::Vec3& position, const engine::Vec3& size, const engine::Quat& rotation = engine::kIdentityQuat,
                   float bevel = 0.15f);  // a beveled box
    MeshKit& Cylinder(const engine::Vec3& position, const engine::Vec3& size, const engine::Quat& rotation = engine::kIdentityQuat,
                      int segments = 10);  // along y before the rotation
    MeshKit& Sphere(const engine::Vec3& position, const engine::Vec3& size, const engine::Quat& rotation = engine::kIdentityQuat,
                    int segments = 10, int rings = 6);
    MeshKit& Cone(const engine::Vec3& position, const engine::Vec3& size, const engine::Quat& rotation = engine::kIdentityQuat,
                  int segments = 10);
    // A round bar of `radius` from a to b (frames, forks, pipes, handlebars).
    MeshKit& Rod(const engine::Vec3& a, const engine::Vec3& b, float radius, int segments = 6);
    // A rod whose ends sit against other parts (frames, forks, pipes): seen small, a tube without end caps.
    MeshKit& Strut(const engine::Vec3& a, const engine::Vec3& b, float radius, int segments = 6);
    // A flat 1 × 1 rectangle in the x/y plane facing +z, scaled by `size` (its z unused): the seen-small form
    // of something flat on a surface (eyes on a face, a lamp's lens), two triangles.
    MeshKit& Panel(const engine::Vec3& position, const engine::Vec3& size, const engine::Quat& rotation = engine::kIdentityQuat);

    bool empty() const { return mesh_.positions.empty(); }
    const engine::MeshData& data() const { return mesh_; }

private:
    engine::MeshData mesh_;
};

// The key a model part's mesh is cached under: the family of models, the part, and the sizes or counts it
// is built from ("line/arch/34"), each to six significant digits, so parts built alike share one mesh.
std::string MeshKey(std::string_view family, std::string_view part, std::initializer_list<float> sizes = {});
// The sizes on screen (pixels of radius) at which a cached mesh changes form.
struct FormSizes {
    float coarseBelow = kCoarseBelowPixels;  // the coarse form below this
    float farBelow = 0;                      // the far form below this; 0: kFarFraction of coarseBelow
    float tinyBelow = 0;                     // the tiny form below this; 0: no tiny form
    float hiddenBelow = 0;                   // nothing at all below this
    bool coarseBlocksAsBoxes = false;        // the coarse form's chamfered blocks as plain boxes too
    bool keepFar = false;                    // keep the far (and tiny) form however many triangles it has:
                                             // it takes in parts that are hidden at that size (a bike's bars)
};

// The mesh registered under `key`, built with `build` the first time it is asked for. 0 (with a warning
// from the library) if the built mesh is malformed; an empty mesh gives 0 silently. `build` is called a
// second time under CoarseShapes: when that gives clearly fewer triangles, it becomes the mesh's distant
// form. A third time under FarShapes: when that is clearly fewer again (or `keepFar`), it is drawn when
// smaller still. A fourth time under TinyShapes when `sizes.tinyBelow` asks for it, kept on the same terms.
engine::MeshId CachedMesh(const std::string& key, const std::function<engine::MeshData()>& build,
                          const FormSizes& sizes = {});
// A part that a larger mesh's smaller form takes in (a bike's bars into its body, a forearm into the sleeve)
// hides at this share of the size at which that form starts: sizes are measured from each mesh's own centre,
// a little nearer or farther from the camera than the other's, and a frame with the part twice is better
// than one without it.
inline constexpr float kJoinedPartHideMargin = 0.9f;
// The size below which `part` is hidden because `whole`'s form below `wholeBelow` pixels takes it in. Sizes on
// screen go with each mesh's own radius, so that is the whole's size scaled by the part's radius to its.
float HiddenSizeWithin(engine::MeshId part, engine::MeshId whole, float wholeBelow);
// Hides `part` below that size (nothing when either is 0).
void HideWithin(engine::MeshId part, engine::MeshId whole, float wholeBelow);
// The standard shapes at other tessellations, registered on first use ("cylinder", 6 segments...).
engine::MeshId LowPolyCylinder(int segments);
engine::MeshId LowPolySphere(int segments, int rings);
engine::MeshId LowPolyCone(int segments);
engine::MeshId BeveledBoxMesh(float bevel = 0.12f);  // seen small, the library's box, whatever the bevel
// The same block under a mesh of its own (`part` names it), for a part hidden at a size of its own.
engine::MeshId BeveledBoxMesh(std::string_view part, float bevel);

// The rotation that turns +y onto `direction` (for rods and cones pointing somewhere).
engine::Quat RotationFromUp(const engine::Vec3& direction);

}  // namespace scene::art
