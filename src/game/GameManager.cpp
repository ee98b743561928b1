/*
 * Keeps the level number in memory and in the preference store, and turns level events into
 * publisher-kit reports. Awake reads the number that Start and GetcurrentLevelNumber then use.
 * LevelCompleted raises and saves it, so the next scene load picks the new level up from the
 * store.
 */
#include "game/GameManager.h"

#include "ads/MaxManager.h"
#include "platform/Log.h"
#include "platform/services/Services.h"
#include "platform/storage/Preferences.h"
#include "ui/UI_Manager.h"

void GameManager::Awake() {
    if (!instance) {
        instance = this;
    } else {
        engine::Log::Info("GameManager error");
    }
    // Runs for a duplicate too, since the branch above does not return. With nothing stored yet
    // the number is 1.
    currentLevel = engine::Preferences::GetInt(levelSaveID, 1, 1, kLastLevel);
    if (!mainCamera) mainCamera = engine::Camera::main();
}

void GameManager::Start() {
    if (UI_Manager* ui = UI_Manager::instance.get()) ui->UpdateLevelNumberValue("Level " + std::to_string(currentLevel));
}

int GameManager::GetcurrentLevelNumber() {
    engine::Services::PublisherKit().GameStarted(currentLevel);
    return currentLevel;
}

void GameManager::LevelCompleted() {
    // At the last level the number stays there.
    if (currentLevel < kLastLevel) ++currentLevel;
    engine::Preferences::SetInt(levelSaveID, currentLevel);
    engine::Preferences::Save();
    engine::Services::PublisherKit().GameFinished(true, 0);
}

void GameManager::RestartScene(int sceneIndexToLoad) {
    engine::LoadScene(sceneIndexToLoad);
    engine::Services::PublisherKit().GameFinished(false, 0);
}

float GameManager::GetAnimationClipTime(const engine::Animator& animator, const std::string& clipName,
                                        float speed) const {
    const engine::SharedAnimatorController& controller = animator.runtimeAnimatorController();
    if (!controller) return 1;
    // A clip of 3 s at speed 2 gives 1.5 s. The speed is used as a plain divisor, so it must not
    // be 0.
    for (const engine::AnimationClip& clip : controller->animationClips())
        if (clip.name == clipName) return clip.length / speed;
    return 1;
}

void GameManager::ShowInterAD() {
    if (MaxManager* ads = MaxManager::ins.get()) ads->ShowInterstitial();
}

void GameManager::ShareBTN_Clicked() {
    engine::Services::ShareSheet().Share({"Vantorro", "Join Us ..", storePageAddress});
}
