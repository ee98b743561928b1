#pragma once
// The level's scene singleton. At load it lays the run track out at random between startPoint and
// endPoint: obstacle slots and pickup slots alternate along z, more of them at higher levels. It also owns
// the per-level choices other parts ask for: the template of the waiting bikes (the equipped motor's), the
// bike colour picked in the showroom (kept in the preference store), the enemy riders' avatar and random
// rider animation sets. And it closes the level: it starts the two play phases, keeps the level's cash,
// sends the enemy gang off at the end line, pays and shows a win (the coin reward and the prize step that
// fills the prize bar in tenths), shows a loss, and shakes the run camera when the gang hits enemy riders.
//
// Start order: the gang controller (PlayerController, execution order -100) builds its formation slots
// before this component's start step asks it for the leader bike.
#include <string_view>
#include <vector>

#include "game/ColorClass.h"
#include "game/PlayerData.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Routine.h"
#include "platform/animation/AnimatorController.h"
#include "platform/camera/VirtualCamera.h"

class PlayerController;
class PlayerHomeController;
class EnemyHolder;
class FinishLine;
class SpawnPosition_Bike;

// What the level build placed, for the simulator's report and the tests.
struct LevelLayoutSummary {
    int level = 0;             // the level the layout was built for
    int obstacleSlots = 0;     // as many pickup slots as obstacle slots
    int pickupSlots = 0;
    int sideObstacles = 0;
    int alignedObstacles = 0;
    int gates = 0;
    int bikeSpawnPoints = 0;
    int cashPickups = 0;
};

// The run camera's Perlin-noise shake stage. Reached through its camera on every use, so it reads as
// none once the camera (or its stage) is gone.
class NoiseStageRef {
public:
    NoiseStageRef() = default;
    explicit NoiseStageRef(engine::VirtualCamera* camera) : camera_(camera) {}
    engine::NoiseSettings* get() const {
        engine::VirtualCamera* camera = camera_.get();
        return camera ? camera->noise() : nullptr;
    }
    engine::NoiseSettings* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    engine::Ref<engine::VirtualCamera> camera_;
};

class LevelManager : public engine::Component {
public:
    static inline engine::Ref<LevelManager> instance;

    static constexpr std::string_view selectedBikeColorIndex = "selectedBikeColorIndex";  // preference key
    static constexpr std::string_view prizeLevelSaveID = "prizeLevelSaveID";              // preference key
    static constexpr int kLastPrizeStep = 9;  // the prize bar's steps between levels: 0 .. 9

    bool isPlaying = false;  // set when the level is started from the main menu
    engine::Ref<FinishLine> finishLine;
    engine::Ref<engine::VirtualCamera> virtualCamera;  // run camera; its noise stage shakes on hits
    engine::Ref<PlayerController> playerController;
    engine::Ref<PlayerHomeController> playerHomeController;
    engine::Ref<EnemyHolder> enemyHolder;
    engine::Ref<engine::SceneObject> skyBackHolder;  // backdrop that rides with the gang once the run starts
    std::vector<ColorClass> colorClasses;            // at least two; entry 0 is the fallback, never picked
    MaterialColors materialColors = MaterialColors::gray;  // the default colour
    std::vector<engine::Prefab> playerSpawnPositions;  // bike spawn points (each carries a SpawnPosition_Bike)
    std::vector<engine::Prefab> obstacles;             // side obstacles, placed left or right of the centre
    std::vector<engine::Prefab> alignedObstacles;      // placed at the lateral offset built into the template
    engine::Prefab cashCollectable;
    std::vector<engine::Prefab> gatesPrefabs;          // placed across the centre, at gatesPrefabs[0]'s height
    engine::Ref<engine::SceneObject> enviromentHolder;  // parent of everything the layout places
    engine::Ref<engine::SceneObject> startPoint, endPoint;  // the two ends of the track
    std::vector<engine::SharedAnimatorController> charctersBoysAnimators, charctersGirlAnimators;
    NoiseStageRef noise;                    // taken from virtualCamera in the start step
    engine::RoutineHandle shakeCameraRotine;  // the running camera shake
    std::vector<engine::Ref<SpawnPosition_Bike>> spawnPosition_Bikes;  // placed by the layout, in order
    int SelectedColorIndex = 1;             // index into colorClasses of the chosen colour
    int currentPrizeLevel = 0;              // prize progress step, 0 to 9 between levels
    int inGameCollectedCoins = 0;           // cash picked up in this level, 0 or more
    engine::Vec3 leaderSize{0, 0, 0};       // the leader rider's scale at the last home-phase pickup
    bool isInGamePlay = false;              // the leader has left the home arena
    float gateMultiPlayer = 1;              // factor of the coin reward
    SharedPlayerData gameData;              // templates by equip id
    std::vector<engine::Prefab> enemyAvatars;  // enemy riders, one picked per level

    // Registers (a duplicate logs "LevelManager error"), reads colour and prize step, and creates the
    // app-wide wallet if there is none yet.
    void Awake() override;
    // Level caption, the track layout, the run camera's noise stage, the leader bike.
    void Start() override;

    // Obstacle slots for the current level: 8, 11, 13, 15 or 16 (reading the level sends the level's
    // game-started report).
    int GetObstaclesCount();
    // Lays out n obstacle slots and n pickup slots; the last two spacings before endPoint stay empty.
    void PrepareLevel(int obstaclesSpawnCount = 11);
    // Refills every placed spawn point with the equipped motor's waiting-bike template.
    void SpawnCollectableBikesPrefabs();
    // The waiting-bike template of the equipped motor (empty, logged, when the data lacks it).
    engine::Prefab GetCollectPrefab() const;
    // Every template the level's layout may place (obstacles, gates, cash, bike spawn points, the waiting
    // bike of the equipped motor, the enemy riders), for a program that builds their models ahead of the first
    // layout (the web start-up).
    std::vector<engine::Prefab> LayoutTemplates() const;
    // Rebuilds everything that shows the equipped motor; the scene connects it to the motor shop's equip event.
    void ChangeBikeModel();
    // The material of the first colour class of that colour; entry 0's when none matches.
    engine::SharedMaterial GetMaterialwithColor(MaterialColors value) const;
    engine::SharedMaterial GetDefaultMaterial() const { return GetMaterialwithColor(materialColors); }
    int GetSelectedColorIndex() const { return SelectedColorIndex; }
    engine::SharedMaterial GetSelectedMaterial() const { return GetSelectedClass().mat; }
    // colorClasses[SelectedColorIndex]; entry 0 when a stored index no longer fits the list.
    ColorClass GetSelectedClass() const;
    // Steps the colour right (isRigth) or left through entries 1 .. count-1, stores it (flushed), recolours
    // the gang and returns the new class.
    ColorClass ShopColorChangeButtonPressed(bool isRigth);
    // Gives every enemy bike the same random avatar, one whose index differs from the player's equipped
    // character. With no such avatar the first draw is kept.
    void RandomEnemyAvatar();
    // A random girls' or boys' animation set (empty when that list is empty), drawn from `draws`.
    engine::SharedAnimatorController ReturnRandomAnimatorController(
        bool isGirl, engine::RandomStream& draws = engine::Random::Game()) const;
    // The backdrop travels with the gang from now on (world position kept).
    void SetSkyChildToPlayer();
    engine::Vec3 GetFinishLinePos() const;
    bool GetIsPlaying() const { return isPlaying; }

    // The level's outcome.
    //
    // Start pressed: a 50 ms buzz, the home phase begins (the leader may be steered 0.52 s later), and the base
    // starts its items and its 25 s countdown.
    void StartGame();
    // The hand-over from the base to the run: the gang starts riding and the backdrop travels with it.
    void StartGamePlayerController();
    // Cash taken (10) or a coin gate passed (the gate's value, maybe negative): the level's count moves by
    // value, kept within 0 .. 2147483647, and the in-game wallet is told the full value (Add when
    // positive, Sub of its size when negative, nothing for 0).
    void CashCollected(int value = 1);
    // The gang crossed the end line: bottom confetti, and the enemy gang shows and rides to the finish.
    void EndLineReached();
    // The fight is won (bike count when it began, rows of five survivors): the level's cash becomes coins
    // now, the win screen opens 3 s later with the reward and the prize progress.
    void LevelCompleted(int remainBikesCount, int scoreMultiplayer);
    // The level is lost (base exploded, no bikes left, fight lost): motor sound off, the leader halted if
    // still in the base, the loss screen, and every follower and parked gate bike removed.
    void PlayerLossed();
    void DestroyFollowers();  // every Follower's scene object, then every object tagged "BikeOnGate"
    // A gang bike hit an enemy rider: the run camera shakes for 0.45 s; a hit during a shake restarts it,
    // so the shake lasts until 0.45 s after the last hit.
    void ShakeCamera();

    // Waits `time` s, advances the prize step (wrapping after ten wins), draws the reward (3..7 times the
    // bikes, the gate factor and the rows, a count or rows of 0 counting as 1), shows the win screen and
    // stores the step (flushed).
    engine::Routine WaittoShowWinPanel(float time, int remainBikesCount, int scoreMultiplayer);
    // Both noise gains of the run camera at 1.4 for `duration` s, then 0.
    engine::Routine ShakeCameraRotine(float duration = 0.45f);

    const LevelLayoutSummary& layoutSummary() const { return summary_; }

private:
    // Clones `prefab` as a child of enviromentHolder with the identity rotation at `position` (world).
    engine::SceneObject* Place(const engine::Prefab& prefab, const engine::Vec3& position);
    static const engine::Prefab* Pick(const std::vector<engine::Prefab>& list, int index, const char* listName);

    LevelLayoutSummary summary_;
};
