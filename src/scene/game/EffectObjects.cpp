// The effects pool: six of each pooled effect, addressed by the effect's id.
#include <string>

#include "effects/MyObjectPool.h"
#include "platform/Engine.h"
#include "scene/art/EffectArt.h"
#include "scene/game/SceneParts.h"

namespace scene::game {
using namespace engine;

void BuildEffectPools() {
    auto& pool = CreateObject("MyObjectPool").AddComponent<MyObjectPool>();
    for (int id = 0; id < art::kEffectKindCount; ++id) {
        Pool p;
        p.indexTag = id;
        p.size = 6;
        p.prefap = Prefab("Effect " + std::to_string(id), [id](SceneObject& root) {
            art::BuildEffect(root, art::EffectKind(id));
        });
        pool.pools.push_back(p);
    }
}

}  // namespace scene::game
