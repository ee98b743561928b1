#pragma once
// Shapes with the faces no camera ever sees left out: the underside of what stands on the ground, the
// ends of kerb blocks that butt into the next one, the back of a stripe painted onto a board, the base of
// a spike sunk into its bar. The road's props stand by the hundred, so a hidden face saved per piece adds
// up; every face that is kept winds outwards as before.
#include <cstdint>

#include "platform/Math.h"
#include "platform/graphics/Meshes.h"

namespace scene::art::trimmed {

// The six ways a box's faces point; or them together to say which faces to keep.
enum Side : uint8_t {
    kLeft = 1,     // -x
    kRight = 2,    // +x
    kBottom = 4,   // -y
    kTop = 8,      // +y
    kFront = 16,   // -z, towards the oncoming gang
    kBack = 32,    // +z
    kAllSides = 63,
};

// The engine's 1 × 1 × 1 box centred on the origin with only the faces in `sides`.
engine::MeshData Box(uint8_t sides);
// `shape` less every triangle that faces `direction` (within a few degrees).
engine::MeshData WithoutFaces(const engine::MeshData& shape, const engine::Vec3& direction);
// Only the triangles of `shape` that face `direction` (within a few degrees): a stripe's painted face.
engine::MeshData OnlyFaces(const engine::MeshData& shape, const engine::Vec3& direction);
// The engine's unit cylinder of `segments` sides without its end caps (a trunk in the ground and its crown).
engine::MeshData Tube(int segments);
// A spike: the engine's unit cone of `segments` sides without its base (it stands in something).
engine::MeshData Spike(int segments);

// What stands on the road unturned (obstacles, gates) is only ever seen by cameras behind it and above
// it, looking on down the road: the run camera, the menu's and the base's views. From 8 to 170 units
// behind the point (past that it is beyond the far plane), 0 to 30 above it and to either side by up to
// 1.1 times the distance behind it, plus 2 (wider than a landscape window shows).
struct Viewers {
    float nearestBehind = 8, farthestBehind = 170;
    float lowest = 0, highest = 30;
    float sidewaysPerBehind = 1.1f, sideways = 2;
};
// `shape` less every triangle that faces away from every camera in `viewers` (in the shape's own space:
// build it as it stands on the road): the backs facing on down the road, undersides, a drum's far side.
engine::MeshData SeenFrom(const engine::MeshData& shape, const Viewers& viewers);
engine::MeshData SeenFrom(const engine::MeshData& shape);  // from the game's own cameras, Viewers{}

}  // namespace scene::art::trimmed
