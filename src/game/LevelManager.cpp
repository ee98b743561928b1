/*
 * Builds a random run track when the level loads, then carries the level from its start to a win
 * or a loss. Awake restores the stored colour and prize step; Start turns the level number into a
 * slot count, fills the track and only then asks the gang for its leader bike. Spawn points
 * recorded by the layout are filled again when the equipped motor changes. During play the cash
 * gathers in inGameCollectedCoins: a win pays it out and a delayed routine works out the reward,
 * while a loss pays nothing and removes the followers.
 */
#include "game/LevelManager.h"

#include <algorithm>
#include <climits>
#include <string>

#include "audio/AudioManagerMain.h"
#include "audio/Vibration.h"
#include "economy/CurrencyEvent.h"
#include "economy/CurrencyManager.h"
#include "economy/ShopManager.h"
#include "effects/VisualEffects_Canvas.h"
#include "game/GameManager.h"
#include "game/GameTags.h"
#include "gang/Follower.h"
#include "gang/PlayerController.h"
#include "gang/SpawnPosition_Bike.h"
#include "hazards/EnemyBike.h"
#include "hazards/EnemyHolder.h"
#include "hazards/FinishLine.h"
#include "home/HomeArena_Manager.h"
#include "home/PlayerHomeController.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/services/Services.h"
#include "platform/storage/Preferences.h"
#include "ui/UI_Manager.h"

namespace {

// Layout odds: an obstacle slot holds a side obstacle (71 %), an aligned obstacle (21.5 %) or a gate
// (7.5 %); a pickup slot holds a bike spawn point (82.5 %) or cash (17.5 %).
constexpr float kSideObstacleBelow = 0.71f;
// The two obstacle bounds are cumulative and tested in order: a draw of 0.80 is not below 0.71 but
// is below 0.925, so it gives an aligned obstacle, and 0.95 gives a gate. The aligned share is the
// difference, 0.925 - 0.71 = 0.215. Moving one bound changes the shares on both sides of it.
constexpr float kAlignedObstacleBelow = 0.925f;
// Tested the other way round from the obstacle bounds: a draw above it gives a spawn point, and
// the rest, 0.175 itself included, gives cash.
constexpr float kBikeSpawnAbove = 0.175f;
constexpr float kCashHeight = 1.75f;
constexpr float kCashSide = 7;

// The run camera's shake: both noise gains while it lasts.
constexpr float kShakeGain = 1.4f;
// A won level's coin reward is this random factor times the bikes, the gate factor and the rows.
constexpr float kRewardFactorMin = 3;
constexpr float kRewardFactorMax = 7;
// Wins per filling of the prize bar.
constexpr int kPrizeSteps = LevelManager::kLastPrizeStep + 1;

// Right when the draw is above one half, else left.
float RandomSide() { return engine::Random::Value() > 0.5f ? 1.0f : -1.0f; }

}  // namespace

void LevelManager::Awake() {
    if (!instance) {
        instance = this;
    } else {
        engine::Log::Info("LevelManager error");
    }
    // The colour lies within the colour table. A table not given yet (a component made outside a scene
    // load) cannot be checked against: then only the arrows' stepping arithmetic is kept safe.
    const int lastColor = colorClasses.empty() ? INT_MAX - 1 : int(colorClasses.size()) - 1;
    // With three colours lastColor is 2, so the default is 1 and 0 to 2 is accepted. With a single
    // colour both the default and the limit drop to 0. The INT_MAX - 1 limit leaves room for the +
    // 1 in ShopColorChangeButtonPressed.
    SelectedColorIndex = engine::Preferences::GetInt(selectedBikeColorIndex, std::min(1, lastColor), 0, lastColor);
    currentPrizeLevel = engine::Preferences::GetInt(prizeLevelSaveID, 0, 0, kLastPrizeStep);
    // The wallet lives for the whole run of the app; the first level creates it, so that the level's cash
    // and the win's coins always reach it.
    CurrencyManager::instance();
}

void LevelManager::Start() {
    GameManager* game = GameManager::instance.get();
    // Reads the field instead of calling GetcurrentLevelNumber, because that call also sends the
    // game-started report. GetObstaclesCount makes the call below, and a second one here would
    // report the level twice.
    if (UI_Manager* ui = UI_Manager::instance.get(); ui && game)
        ui->UpdateLevelNumberValue("Level " + std::to_string(game->currentLevel));
    // Six slots are added to the level's count: level 1 gives 8 + 6 = 14 obstacle slots and as
    // many pickup slots.
    PrepareLevel(GetObstaclesCount() + 6);
    noise = NoiseStageRef(virtualCamera.get());
    // The gang builds the equipped leader bike and hands the leader on to the home phase.
    if (PlayerController* gang = playerController.get()) gang->ChangeBikePrefab();
}

int LevelManager::GetObstaclesCount() {
    GameManager* game = GameManager::instance.get();
    if (!game) engine::Log::Warning("LevelManager: no GameManager in the scene; laying out level 1");
    const int level = game ? game->GetcurrentLevelNumber() : 1;
    summary_.level = level;
    if (level <= 1) return 8;
    if (level <= 4) return 11;
    if (level <= 7) return 13;
    if (level <= 9) return 15;
    return 16;
}

// Callers draw the index before they know whether the list has entries, so the range is checked
// here, along with a list entry that is itself empty. The result points into the list and is valid
// only while that list is unchanged.
const engine::Prefab* LevelManager::Pick(const std::vector<engine::Prefab>& list, int index, const char* listName) {
    if (index >= 0 && index < int(list.size()) && list[size_t(index)]) return &list[size_t(index)];
    engine::Log::Error(std::string("LevelManager: ") + listName + " has no template to place");
    return nullptr;
}

// Without a holder the clone gets no parent but is still placed. Callers test the result and count
// a piece only when a clone came back.
engine::SceneObject* LevelManager::Place(const engine::Prefab& prefab, const engine::Vec3& position) {
    engine::SceneObject* holder = enviromentHolder.get();
    return engine::Instantiate(prefab, position, engine::kIdentityQuat, holder ? &holder->transform() : nullptr);
}

void LevelManager::PrepareLevel(int obstaclesSpawnCount) {
    engine::SceneObject* start = startPoint.get();
    engine::SceneObject* end = endPoint.get();
    if (!start || !end) {
        engine::Log::Error("LevelManager: the track needs a start point and an end point");
        return;
    }
    const int n = obstaclesSpawnCount;
    // GetObstaclesCount has already written the level into the summary, so it is carried over the
    // reset while the counters start again from 0.
    const LevelLayoutSummary before = summary_;
    summary_ = {};
    summary_.level = before.level;
    summary_.obstacleSlots = summary_.pickupSlots = n > 0 ? n : 0;

    const float length = glm::distance(start->transform().position(), end->transform().position());
    // With n = 14 and a track 320 long the spacing is 320 / 16 = 20: obstacles stand 20, 40 .. 280
    // past the start and pickups 10, 30 .. 270. The length is measured in three dimensions but
    // slots advance along z alone, so the two points should differ only in z, with the end at the
    // larger value.
    const float spacing = length / float(n + 2);
    engine::SceneObject* holder = enviromentHolder.get();

    for (int i = 0; i < n; ++i) {
        const float p = engine::Random::Value();
        const float zo = start->transform().position().z + float(i + 1) * spacing;
        if (p < kSideObstacleBelow) {
            // The whole-number Range leaves out its upper bound, as its use for list indices
            // shows, so the offset is 4, 5, 6 or 7. A draw of 5 on the left side gives x = -5.
            const float m = float(engine::Random::Range(4, 8));
            const float side = RandomSide();
            const int index = engine::Random::Range(0, int(obstacles.size()));
            if (const engine::Prefab* prefab = Pick(obstacles, index, "obstacles"); prefab && Place(*prefab, {side * m, 0, zo}))
                ++summary_.sideObstacles;
        } else if (p < kAlignedObstacleBelow) {
            const int index = engine::Random::Range(0, int(alignedObstacles.size()));
            if (const engine::Prefab* prefab = Pick(alignedObstacles, index, "alignedObstacles")) {
                // The template's own lateral offset and height stay; only its depth is the slot's.
                engine::SceneObject* clone = engine::Instantiate(*prefab, holder ? &holder->transform() : nullptr);
                if (clone) {
                    engine::Transform& t = clone->transform();
                    const engine::Vec3 at = t.position();
                    t.SetPosition({at.x, at.y, zo});
                    // This form of Instantiate takes no rotation, so it is set here to match the
                    // pieces that go through Place.
                    t.SetRotation(engine::kIdentityQuat);
                    ++summary_.alignedObstacles;
                }
            }
        } else {
            // The first entry is tested before def() is read, because the list may be empty or
            // start with an empty template. The height is then 0, and Pick still decides whether a
            // gate can be placed at all.
            const float gateY = !gatesPrefabs.empty() && gatesPrefabs[0] ? gatesPrefabs[0].def()->position.y : 0.0f;
            const int index = engine::Random::Range(0, int(gatesPrefabs.size()));
            if (const engine::Prefab* prefab = Pick(gatesPrefabs, index, "gatesPrefabs"); prefab && Place(*prefab, {0, gateY, zo}))
                ++summary_.gates;
        }

        // The pickup sits half a spacing before its obstacle.
        const float zp = start->transform().position().z + (float(i) + 0.5f) * spacing;
        // A separate draw from the obstacle's, so what stands in a slot has no bearing on the
        // pickup before it.
        const float q = engine::Random::Value();
        if (q > kBikeSpawnAbove) {
            const float m = float(engine::Random::Range(4, 8));
            const float side = RandomSide();
            const int index = engine::Random::Range(0, int(playerSpawnPositions.size()));
            const engine::Prefab* prefab = Pick(playerSpawnPositions, index, "playerSpawnPositions");
            engine::SceneObject* clone = prefab ? Place(*prefab, {side * m, 0, zp}) : nullptr;
            if (clone) {
                ++summary_.bikeSpawnPoints;
                // A clone without the component still counts in the summary, but it is not
                // recorded and so receives no waiting bikes.
                if (SpawnPosition_Bike* point = clone->GetComponent<SpawnPosition_Bike>())
                    spawnPosition_Bikes.emplace_back(point);
                else
                    engine::Log::Error("LevelManager: a bike spawn point template without SpawnPosition_Bike");
            }
        } else {
            const float x = engine::Random::Value() > 0.5f ? kCashSide : -kCashSide;
            if (!cashCollectable) {
                engine::Log::Error("LevelManager: no cash template to place");
            } else if (Place(cashCollectable, {x, kCashHeight, zp})) {
                ++summary_.cashPickups;
            }
        }
    }
    // Has to follow the loop, which is what records the points to fill.
    SpawnCollectableBikesPrefabs();
}

void LevelManager::SpawnCollectableBikesPrefabs() {
    // Looked up once, so all points get the same motor's bike and a missing template is logged
    // once instead of once per point.
    const engine::Prefab prefab = GetCollectPrefab();
    for (const engine::Ref<SpawnPosition_Bike>& ref : spawnPosition_Bikes)
        if (SpawnPosition_Bike* point = ref.get()) point->SpawnInPositions(prefab);
}

std::vector<engine::Prefab> LevelManager::LayoutTemplates() const {
    std::vector<engine::Prefab> all;
    for (const auto* list : {&playerSpawnPositions, &obstacles, &alignedObstacles, &gatesPrefabs, &enemyAvatars})
        for (const engine::Prefab& prefab : *list)
            if (prefab) all.push_back(prefab);
    if (cashCollectable) all.push_back(cashCollectable);
    // gameData is tested first so that listing the templates without player data does not log the
    // error GetCollectPrefab would raise.
    if (gameData)
        if (engine::Prefab waiting = GetCollectPrefab()) all.push_back(waiting);
    return all;
}

engine::Prefab LevelManager::GetCollectPrefab() const {
    if (!gameData) {
        engine::Log::Error("LevelManager: no player data for the waiting bikes");
        return {};
    }
    const int id = ShopManager::Instance()->GetEquipID(ShopType::Motor);
    // The equip id is used directly as the list index, so MotorCollects must keep the order of the
    // shop's motor ids.
    if (id < 0 || id >= int(gameData->MotorCollects.size())) {
        engine::Log::Error("LevelManager: no waiting-bike template for motor " + std::to_string(id));
        return {};
    }
    return gameData->MotorCollects[size_t(id)];
}

// Nothing is passed in: GetCollectPrefab asks the shop which motor is equipped, so the new id must
// be in place before this runs.
void LevelManager::ChangeBikeModel() {
    if (PlayerController* gang = playerController.get()) gang->ChangeBikePrefab();
    SpawnCollectableBikesPrefabs();
    if (HomeArena_Manager* home = HomeArena_Manager::instance.get()) home->ReplaceBikeOnGate();
}

engine::SharedMaterial LevelManager::GetMaterialwithColor(MaterialColors value) const {
    for (const ColorClass& colorClass : colorClasses)
        if (colorClass.materialColors == value) return colorClass.mat;
    // An empty colour table gives a null material, which callers have to expect.
    return colorClasses.empty() ? nullptr : colorClasses[0].mat;
}

ColorClass LevelManager::GetSelectedClass() const {
    if (colorClasses.empty()) return {};
    if (SelectedColorIndex < 0 || SelectedColorIndex >= int(colorClasses.size())) return colorClasses[0];
    return colorClasses[size_t(SelectedColorIndex)];
}

ColorClass LevelManager::ShopColorChangeButtonPressed(bool isRigth) {
    const int count = int(colorClasses.size());
    if (count == 0) {
        engine::Log::Error("LevelManager: no bike colours to choose from");
        return {};
    }
    // Entry 0 is the fallback colour: the arrows skip it both ways.
    int index = 0;
    if (isRigth) {
        // With four colours, right from 3 gives 4 % 4 = 0, which moves on to 1; left from 1 gives
        // 0, which wraps to 3.
        index = (SelectedColorIndex + 1) % count;
        if (index == 0) index = 1;
    } else {
        index = SelectedColorIndex - 1;
        if (index <= 0) index = count - 1;
    }
    SelectedColorIndex = index;
    engine::Preferences::SetInt(selectedBikeColorIndex, SelectedColorIndex);
    engine::Preferences::Save();
    // Comes after the index is updated, so a colour query made during the recolouring returns the
    // new entry.
    if (PlayerController* gang = playerController.get()) gang->CallChangeBikesColors();
    return GetSelectedClass();
}

void LevelManager::RandomEnemyAvatar() {
    const int count = int(enemyAvatars.size());
    if (count == 0) {
        engine::Log::Error("LevelManager: no enemy avatars to give");
        return;
    }
    int a = engine::Random::Range(0, count);
    // This id is compared with an index into enemyAvatars, so that list must follow the order of
    // the character ids for the two riders to differ. An id outside the list matches no draw, and
    // the first one stands.
    const int playerCharacter = ShopManager::Instance()->GetEquipID(ShopType::Characters);
    // Only a single avatar that is also the player's leaves nothing to redraw for: it is kept.
    while (a == playerCharacter && count > 1) a = engine::Random::Range(0, count);
    const engine::Prefab avatar = enemyAvatars[size_t(a)];
    for (EnemyBike* bike : engine::FindObjectsOfType<EnemyBike>(true)) bike->SetBikeAvatar(avatar);
}

engine::SharedAnimatorController LevelManager::ReturnRandomAnimatorController(bool isGirl, engine::RandomStream& draws) const {
    const std::vector<engine::SharedAnimatorController>& sets = isGirl ? charctersGirlAnimators : charctersBoysAnimators;
    if (sets.empty()) return nullptr;
    // The empty list was turned away above, so the drawn index is valid here. A caller that passes
    // its own stream leaves the game's stream untouched by this pick.
    return sets[size_t(draws.Range(0, int(sets.size())))];
}

void LevelManager::SetSkyChildToPlayer() {
    engine::SceneObject* sky = skyBackHolder.get();
    PlayerController* gang = playerController.get();
    if (sky && gang) sky->transform().SetParent(&gang->transform(), true);
}

engine::Vec3 LevelManager::GetFinishLinePos() const {
    const FinishLine* line = finishLine.get();
    // Without a finish line the answer is the origin, which a caller cannot tell from a line that
    // really stands there.
    return line ? line->transform().position() : engine::Vec3{0, 0, 0};
}

void LevelManager::StartGame() {
    // Set before the home phase and the base are started, so GetIsPlaying already answers true
    // while they run their start code.
    isPlaying = true;
    Vibration::Vibrate(50);
    if (PlayerHomeController* home = playerHomeController.get()) home->StartPLaying();
    if (HomeArena_Manager* base = HomeArena_Manager::instance.get()) base->StartContinousSpawn();
}

void LevelManager::StartGamePlayerController() {
    if (PlayerController* gang = playerController.get()) gang->StartPlaying();
    SetSkyChildToPlayer();
}

void LevelManager::CashCollected(int value) {
    // Added in 64 bits, because a count near INT_MAX plus the value would overflow an int. A count
    // of 3 with a value of -10 gives -7, which is kept at 0, while the wallet is still told to
    // subtract 10.
    const int64_t total = int64_t(inGameCollectedCoins) + value;
    inGameCollectedCoins = int(std::clamp<int64_t>(total, 0, INT_MAX));
    if (value > 0) CurrencyEvent::Trigger(CurrencyType::InGame, CurrencyMethods::Add, value);
    // Widened before the sign is turned, since the smallest int has no positive counterpart of the
    // same type.
    if (value < 0) CurrencyEvent::Trigger(CurrencyType::InGame, CurrencyMethods::Sub, -int64_t(value));
}

void LevelManager::EndLineReached() {
    if (VisualEffects_Canvas* effects = VisualEffects_Canvas::instance.get()) effects->PlayBottomConffetti();
    EnemyHolder* enemies = enemyHolder.get();
    if (!enemies) {
        engine::Log::Error("LevelManager: no enemy gang to ride at the finish");
        return;
    }
    // The group is made active before it is told to move, so the move call finds it switched on.
    enemies->sceneObject().SetActive(true);
    enemies->CallEnemyMove();
}

void LevelManager::LevelCompleted(int remainBikesCount, int scoreMultiplayer) {
    StartRoutine(WaittoShowWinPanel(3, remainBikesCount, scoreMultiplayer));
    // The count is not cleared by paying it out, so this method must run once per level. The level
    // number is left alone here; GameManager::LevelCompleted is what moves it on.
    CurrencyEvent::Trigger(CurrencyType::Coins, CurrencyMethods::Add, inGameCollectedCoins);
    engine::Services::PublisherKit().GameFinished(true, 0);
}

engine::Routine LevelManager::WaittoShowWinPanel(float time, int remainBikesCount, int scoreMultiplayer) {
    co_await engine::WaitSeconds(time);
    // A stored step of 3 becomes 4 and the bar runs from 0.3 to 0.4. A step of 9 becomes 10, which
    // goes back to 0 while the bar runs from 0.9 to 1.
    ++currentPrizeLevel;
    if (remainBikesCount == 0) remainBikesCount = 1;
    if (scoreMultiplayer == 0) scoreMultiplayer = 1;

    float previous = 0;
    float target = 0;
    if (currentPrizeLevel >= kPrizeSteps) {
        // The tenth win fills the bar; the next one starts it again from empty.
        currentPrizeLevel = 0;
        previous = 0.9f;
        target = 1.0f;
    } else {
        previous = float(currentPrizeLevel - 1) / float(kPrizeSteps);
        target = float(currentPrizeLevel) / float(kPrizeSteps);
    }

    const float r = engine::Random::Range(kRewardFactorMin, kRewardFactorMax);
    // The fraction is dropped once, after the whole product: a factor of 4.6 with 7 bikes, a gate
    // factor of 1 and 1 row gives 32.2, so 32. The amount goes to the win panel, and this routine
    // raises no currency event for it.
    const int reward = int(r * float(remainBikesCount) * gateMultiPlayer * float(scoreMultiplayer));
    if (UI_Manager* ui = UI_Manager::instance.get()) ui->ShowWinPanel(reward, previous, target);

    // Written only now, so until the wait is over the store still holds the old step.
    engine::Preferences::SetInt(prizeLevelSaveID, currentPrizeLevel);
    engine::Preferences::Save();
}

// The cash of the level is not turned into coins and the prize step stays where it was, so the
// next win continues the bar from there.
void LevelManager::PlayerLossed() {
    if (AudioManagerMain* audio = AudioManagerMain::instance.get()) audio->StopSound(GameTags::MotorSFX);
    if (PlayerHomeController* home = playerHomeController.get()) home->StopPlaying();
    if (UI_Manager* ui = UI_Manager::instance.get()) ui->ShowLossPanel();
    engine::Services::PublisherKit().GameFinished(false, 0);
    DestroyFollowers();
}

void LevelManager::DestroyFollowers() {
    // Destroys the whole scene object, not just its Follower component, so the bike goes with it.
    for (Follower* follower : engine::FindObjectsOfType<Follower>()) engine::Destroy(follower->sceneObject());
    for (engine::SceneObject* parked : engine::FindObjectsWithTag(GameTags::bikeOnGate)) engine::Destroy(*parked);
}

void LevelManager::ShakeCamera() {
    // Without this the earlier routine would still wake and zero the gains: with hits at 0 s and
    // 0.3 s the shake would end at 0.45 s instead of 0.75 s.
    StopRoutine(shakeCameraRotine);
    shakeCameraRotine = StartRoutine(ShakeCameraRotine(0.45f));
}

engine::Routine LevelManager::ShakeCameraRotine(float duration) {
    if (engine::NoiseSettings* stage = noise.get()) stage->amplitudeGain = stage->frequencyGain = kShakeGain;
    co_await engine::WaitSeconds(duration);
    // The stage is fetched again because the camera may have gone during the wait, and a pointer
    // kept from before it could be stale. The gains go to 0, not to their earlier values, so 0 is
    // the resting state after a shake.
    if (engine::NoiseSettings* stage = noise.get()) stage->amplitudeGain = stage->frequencyGain = 0;
}
