#include "scene/Scenes.h"

#include "platform/Engine.h"
#include "scene/PlaceholderScene.h"

namespace scene {

void RegisterScenes() { engine::Engine::Get().RegisterScene(0, "Placeholder", BuildPlaceholderScene); }

}  // namespace scene
