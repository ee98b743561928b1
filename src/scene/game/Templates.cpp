// Small template builders that every subsystem's objects use.
#include "platform/Prefab.h"
#include "scene/game/SceneParts.h"

namespace scene::game {
using namespace engine;

// The tag goes on before the look runs, so a look may replace it. Both are captured by copy, so
// the builder doesn't depend on the caller's arguments.
Prefab LookPrefab(const std::string& name, const std::string& tag, Vec3 position,
                  std::function<void(SceneObject&)> look) {
    return Prefab(PrefabDef{name,
                            [tag, look](SceneObject& root) {
                                root.SetTag(tag);
                                look(root);
                            },
                            position});
}

}  // namespace scene::game
