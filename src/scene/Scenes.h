#pragma once
// The game's scenes, registered with the engine by build index.
namespace scene {

// Registers every scene; scene 0 is the one the game starts in.
void RegisterScenes();

}  // namespace scene
