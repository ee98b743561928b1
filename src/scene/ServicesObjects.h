#pragma once
// The game scene's objects of the subsystems the gang calls into at the level start and the start of the
// run: the camera rig (the run camera), the home controller on the gang's root, and the settings window's
// stored switches.
namespace engine {
class SceneObject;
class VirtualCamera;
}  // namespace engine

namespace scene {

void BuildServicesObjects(engine::SceneObject& gangRoot, engine::VirtualCamera& runCamera);

}  // namespace scene
