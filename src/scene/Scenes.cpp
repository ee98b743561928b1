#include "scene/Scenes.h"

#include "platform/Engine.h"
#include "scene/ShowcaseScene.h"

namespace scene {

void RegisterScenes() { engine::Engine::Get().RegisterScene(0, "Showcase", BuildShowcaseScene); }

}  // namespace scene
