#pragma once
// The world beyond the built track: a few tiles of road, grass and roadside that keep leapfrogging ahead
// of the main camera, so however far the gang rides there is ground under it and scenery beside it up to
// the fog. Tiles never come before `startZ` (where the fixed track ends) and stand `tileLength` apart.
//
// Frame cost: the late step moves the tiles and allocates nothing.
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class Transform;
}

namespace scene::art {

class TrackTreadmill : public engine::Component {
public:
    float startZ = 0;       // world z of the first tile's start
    float tileLength = 144;  // a multiple of kTrackTile, so the markings run on without a jump
    float behind = 40;      // units of ground kept behind the camera
    std::vector<engine::Ref<engine::Transform>> tiles;

    void LateUpdate() override;
    // World z where the first tile starts for a camera at `cameraZ`.
    float FirstTileZ(float cameraZ) const;
};

// Builds `count` tiles of road, grass and roadside as children of `root`, each `tileLength` long, with
// the treadmill on `root` that carries them along from `startZ`.
TrackTreadmill& BuildTrackTreadmill(engine::SceneObject& root, float startZ, float tileLength, int count,
                                    float roadWidth);

}  // namespace scene::art
