#pragma once
// The looks of the gang's base: its walls with a door gap facing +z, the two door wings, the intact and
// the cracked floor, the pre-broken copy the explosion throws apart, the items the leader picks up (a
// glowing green fuel can is good, a red spiked bomb is bad) and the coloured sparkle bursts around him.
// Only looks: the scene adds the colliders and the components that give them their rules.
#include "platform/Math.h"
#include "platform/SceneObject.h"

namespace engine {
class ParticleSystem;
}

namespace scene::art {

// The base's floor plan in world units, centred on x = 0: walls from backZ to frontZ, a door gap of
// doorWidth in the front wall.
struct BaseLayout {
    float halfWidth = 13;      // inner half width
    float backZ = -12;         // inner face of the back wall
    float frontZ = 9;          // inner face of the front wall, where the door is
    float doorWidth = 8;
    float wallHeight = 3.2f;
    float wallThickness = 1.2f;
};

// The walls (without the door) on `root`, with towers at the corners and beside the door.
void BuildBaseWalls(engine::SceneObject& root, const BaseLayout& layout);
// The floor slab inside the walls; `cracked` breaks it up with dark cracks and sunken tiles.
void BuildBaseFloor(engine::SceneObject& root, const BaseLayout& layout, bool cracked);
// One door wing hinged at the pivot's origin, reaching `width` along +x (or -x when `towardsMinusX`).
void BuildDoorWing(engine::SceneObject& pivot, float width, float height, bool towardsMinusX);
// The walls cut into chunks, each a child of `root`, ready to be thrown apart.
void BuildBrokenBase(engine::SceneObject& root, const BaseLayout& layout);
// A green fuel can glowing from inside, about 1.2 units tall, hovering and turning.
void BuildFuelCan(engine::SceneObject& root);
// A red bomb with spikes and a lit fuse, about 1.3 units across, hovering and pulsing.
void BuildSpikedBomb(engine::SceneObject& root);
// A one-shot burst of sparkles of one colour rising around the object (played by the game).
engine::ParticleSystem& BuildSparkleBurst(engine::SceneObject& root, unsigned color);

}  // namespace scene::art
