/*
 * Holds a row of track tiles near the main camera by shifting the whole row in steps of
 * tileLength. BuildTrackTreadmill lays the tiles out and lists them in order; LateUpdate then
 * takes the row's start from FirstTileZ and places each tile by its position in that list.
 */
#include "scene/art/TrackTreadmill.h"

#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/camera/Camera.h"
#include "scene/art/PropArt.h"
#include "scene/art/TrackArt.h"

namespace scene::art {

float TrackTreadmill::FirstTileZ(float cameraZ) const {
    if (tileLength <= 0) return startZ;
    // With startZ 0, tileLength 144 and behind 40, a camera at 200 gives floor(160 / 144) = 1, so
    // the row starts at 144; below 184 it stays at 0.
    const float steps = std::floor((cameraZ - behind - startZ) / tileLength);
    return startZ + std::fmax(0.0f, steps) * tileLength;
}

void TrackTreadmill::LateUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const float first = FirstTileZ(camera->transform().position().z);
    float z = first;
    for (const engine::Ref<engine::Transform>& ref : tiles) {
        if (engine::Transform* tile = ref.get()) {
            const engine::Vec3 at = tile->position();
            if (at.z != z) tile->SetPosition({at.x, at.y, z});
        }
        // Advances past a lost tile too, so the others keep their slots.
        z += tileLength;
    }
}

TrackTreadmill& BuildTrackTreadmill(engine::SceneObject& root, float startZ, float tileLength, int count,
                                    float roadWidth) {
    TrackTreadmill& treadmill = root.AddComponent<TrackTreadmill>();
    treadmill.startZ = startZ;
    treadmill.tileLength = tileLength;
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& tile = engine::CreateObject("Tile " + std::to_string(i), &root.transform());
        tile.transform().SetPosition({0, 0, startZ + tileLength * float(i)});
        BuildTrack(tile, tileLength, roadWidth, false);
        BuildRoadside(tile, tileLength, roadWidth, 101 + uint32_t(i));
        treadmill.tiles.emplace_back(&tile.transform());
    }
    return treadmill;
}

}  // namespace scene::art
