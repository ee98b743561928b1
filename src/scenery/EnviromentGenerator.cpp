#include "scenery/EnviromentGenerator.h"

#include "game/GameManager.h"
#include "platform/Log.h"
#include "platform/rendering/MeshRenderer.h"

int EnviromentGenerator::EnviromentIndex(int level, int changeEvery, int count) {
    if (count <= 0 || changeEvery <= 0) return 0;
    // One step every changeEvery levels passed, wrapping at the end of the list. Counting the steps
    // instead of walking level by level keeps the last levels as cheap as the first.
    const long long passed = level > 1 ? (level - 1) / changeEvery : 0;
    return int(passed % count);
}

void EnviromentGenerator::Start() {
    if (enviroments.empty() || changeEnviromentEvery < 1) {
        engine::Log::Info("EnviromentGenerator: no environments to choose from");
        return;
    }
    const GameManager* game = GameManager::instance.get();
    const int level = game ? game->currentLevel : 1;
    const int index = EnviromentIndex(level, changeEnviromentEvery, int(enviroments.size()));
    const Enviroment& chosen = enviroments[size_t(index)];

    engine::RenderSettings::skybox = chosen.skybox;
    engine::RenderSettings::fogColor = chosen.fogColor;
    if (engine::MeshRenderer* water = waterMeshMaterial.get())
        water->material().SetColor(kWaterDeepColor, {chosen.fogColor.r, chosen.fogColor.g, chosen.fogColor.b, 0.7f});
    for (size_t i = 0; i < enviroments.size(); ++i)
        if (engine::SceneObject* props = enviroments[i].props.get()) props->SetActive(i == size_t(index));
}
