#pragma once
// The game state of one scene load: the level number (kept in the preference store), the scene restart,
// level completion and the publisher-kit reports that go with them, the share button and a clip-length
// look-up for the riders. Each level is a fresh load of the same scene, so the level number is the only
// thing carried from one load to the next.
#include <string>
#include <string_view>

#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"

class GameManager : public engine::Component {
public:
    static inline engine::Ref<GameManager> instance;

    static constexpr std::string_view levelSaveID = "levelSaveID";  // preference key of the level number
    // The levels there are: a stored level outside 1 .. kLastLevel is brought into range at load.
    static constexpr int kLastLevel = 1000000;

    int currentLevel = 1;                // 1-based; replaced in the awake step by the stored value
    engine::Ref<engine::Camera> mainCamera;  // scene-set, may be empty: the engine's main camera then
    // The game's store page, sent as the share sheet's link (a setting of the build).
    std::string storePageAddress = "https://vantorro.example/store";

    void Awake() override;  // registers (a duplicate logs "GameManager error"), reads the level
    void Start() override;  // level caption "Level N"

    // The level about to be played. Also sends the publisher kit its game-started report for that level:
    // the level builder asks exactly once per load.
    int GetcurrentLevelNumber();
    // Stores the next level number (flushed at once; the last level stays the last) and reports the
    // level as finished and won.
    void LevelCompleted();
    // Loads the scene with that build index at the end of the frame; reports the level finished, not won.
    // The stored level is untouched, so a retry replays the same level.
    void RestartScene(int sceneIndexToLoad = 0);
    engine::Camera* GetMainCamera() const { return mainCamera.get(); }
    // Seconds of the first clip named clipName in the animator's controller, divided by speed; exactly 1
    // (not divided) when no clip has that name or the animator has no controller.
    float GetAnimationClipTime(const engine::Animator& animator, const std::string& clipName, float speed = 1.0f) const;
    void ShowInterAD();       // bound to a UI button: an interstitial advertisement, if one is ready
    void ShareBTN_Clicked();  // bound to a UI button: the share sheet with the store page
};
