/*
 * Runs the base phase: items appear, a countdown runs, the door opens and earned bikes are parked
 * at the gate. StartContinousSpawn launches two independent routines; the spawner ends once the
 * gang is playing, and the countdown ends in the base's collapse unless the level is in play by
 * then. SpawnFollower hands its chosen point to ParkBike, which fills bikesOnTheGate, the list
 * ReplaceBikeOnGate later works through.
 */
#include "home/HomeArena_Manager.h"

#include "audio/AudioManagerMain.h"
#include "effects/MyObjectPool.h"
#include "game/GameTags.h"
#include "game/LevelManager.h"
#include "gang/PlayerController.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Tween.h"
#include "platform/fracture/Fracture.h"
#include "platform/physics/BoxCollider.h"
#include "ui/UI_Manager.h"

namespace {
constexpr float kScaleInSeconds = 0.3f;
constexpr float kDoorSwingSeconds = 0.5f;
constexpr float kDoorAngle = 90;  // each wing swings a quarter turn, the two in opposite directions

void PlayOneShot(const std::string& name, float volume) {
    if (AudioManagerMain* audio = AudioManagerMain::instance.get()) audio->PlayVOSingle(name, volume);
}

void ShowTimer(int value, int maxValue) {
    if (UI_Manager* ui = UI_Manager::instance.get()) ui->UpdateTimer(value, maxValue, true);
}
}  // namespace

void HomeArena_Manager::Awake() {
    // The first manager to wake keeps the role; a later one does not displace it.
    if (!instance) instance = this;
}

void HomeArena_Manager::StartContinousSpawn() {
    StartRoutine(ContinuousSpawn());
    StartRoutine(BaseDestructionTimer());
}

// Draws a template and an area independently, so any item can land in any area. Null means that
// nothing was placed, and callers must allow for it.
engine::SceneObject* HomeArena_Manager::PlaceItem() {
    if (attachblePrefabs.empty() || colliders.empty()) {
        engine::Log::Warning("HomeArena_Manager: no item templates or spawn areas");
        return nullptr;
    }
    // The upper bound is never drawn, so the index stays inside the list; the check above rules
    // out an empty one.
    const engine::Prefab& item = attachblePrefabs[size_t(engine::Random::Range(0, int(attachblePrefabs.size())))];
    engine::SceneObject* clone = engine::Instantiate(item, &transform());
    const engine::BoxCollider* area = colliders[size_t(engine::Random::Range(0, int(colliders.size())))].get();
    if (!clone) return nullptr;
    if (area) {
        const engine::Vec3 point = RandomPointInBounds(area->bounds());
        // The clone keeps its own height, as the random point's y is only a filler 0.
        clone->transform().SetPosition({point.x, clone->transform().position().y, point.z});
    }
    clone->transform().Rotate(engine::Vectors::kUp, float(engine::Random::Range(0, 360)));
    return clone;
}

engine::Routine HomeArena_Manager::ContinuousSpawn() {
    while (true) {
        const LevelManager* level = LevelManager::instance.get();
        const PlayerController* gang = level ? level->playerController.get() : nullptr;
        // Checked before each item, so none appears once the gang plays, though the routine itself
        // may linger for one more wait. A missing level or gang counts as not playing.
        if (gang && gang->isPlaying) co_return;
        if (engine::SceneObject* item = PlaceItem()) {
            item->transform().SetLocalScale({0, 0, 0});
            engine::Tweens::Scale(item->transform(), 1.0f, kScaleInSeconds);
        }
        co_await engine::WaitSeconds(timeBetweenSpawns);
    }
}

void HomeArena_Manager::SpawnCollectables() {
    const int count = engine::Random::Range(spawnCountRange.first, spawnCountRange.second);
    // These items stand at full size at once, without the growth ContinuousSpawn gives its own.
    for (int i = 0; i < count; ++i) PlaceItem();
}

engine::Routine HomeArena_Manager::BaseDestructionTimer() {
    int timer = kCountdownSeconds;
    while (timer > 0) {
        ShowTimer(timer, kCountdownSeconds);
        co_await engine::WaitSeconds(1);
        timer -= 1;
        // The floor cracks whether or not the leader is still inside: the base is falling apart either way.
        if (timer == kCrackAt) CrackFloor();
    }
    // The loop ends without showing 0, so it is shown here. Whether the leader got out is judged
    // only now, not during the count.
    ShowTimer(0, kCountdownSeconds);
    LevelManager* level = LevelManager::instance.get();
    if (level && level->isInGamePlay) co_return;  // he got out in time
    if (homeHolder) homeHolder->SetActive(false);
    if (engine::Fracture* broken = homeDestroyHolder.get()) broken->Explode();
    if (level) level->PlayerLossed();
}

void HomeArena_Manager::CrackFloor() {
    if (homeSemiDestroyGround) homeSemiDestroyGround->SetActive(true);
    if (homeGround) homeGround->SetActive(false);
    PlayOneShot(GameTags::FloorCrackSFX, 1);
}

// Counts one pickup and returns true only for the one that opens the door: with
// requireCollectToOpen at 5, four calls return false and the fifth true. OpenDoor switches the
// blocker off, and a disabled blocker turns later calls away before they count.
bool HomeArena_Manager::CheckDoor() {
    engine::BoxCollider* blocker = doorCollider.get();
    if (blocker && !blocker->enabled()) return false;
    collectedCounter += 1;
    if (collectedCounter < requireCollectToOpen) return false;
    OpenDoor();
    return true;
}

void HomeArena_Manager::OpenDoor() {
    if (door1) engine::Tweens::Rotate(door1->transform(), engine::Vec3{0, kDoorAngle, 0}, kDoorSwingSeconds);
    if (door2) engine::Tweens::Rotate(door2->transform(), engine::Vec3{0, -kDoorAngle, 0}, kDoorSwingSeconds);
    // The blocker goes off and the start collider comes on in the same call, so the way out and
    // the start of the run open together.
    if (doorCollider) doorCollider->SetEnabled(false);
    if (startGameCollider) startGameCollider->SetEnabled(true);
    PlayOneShot(GameTags::GateOpenSFX, 1);
}

void HomeArena_Manager::ReplaceBikeOnGate() {
    LevelManager* level = LevelManager::instance.get();
    if (!level) return;
    // Taken by reference so that the new clone takes over the old bike's slot. Entries whose bike
    // is gone are passed over and stay in the list.
    for (engine::Ref<engine::SceneObject>& parked : bikesOnTheGate) {
        engine::SceneObject* old = parked.get();
        if (!old) continue;
        engine::SceneObject* clone = engine::Instantiate(level->GetCollectPrefab());
        // The old bike is destroyed only once its replacement exists, so a failed clone leaves it
        // parked.
        if (!clone) continue;
        clone->SetTag(GameTags::bikeOnGate);
        clone->transform().SetPosition(old->transform().position());
        engine::Destroy(*old);
        parked = clone;
    }
}

// Returns at once; the base stays up for another 3.5 s.
void HomeArena_Manager::DeactivateItems() { StartRoutine(WaitToDeactivateHome()); }

engine::Routine HomeArena_Manager::WaitToDeactivateHome() {
    co_await engine::WaitSeconds(3.5f);
    if (homeHolder) homeHolder->SetActive(false);
}

// Picks a spot on the ground plane only; y is 0 and the callers settle the height.
engine::Vec3 HomeArena_Manager::RandomPointInBounds(const engine::Bounds& bounds) {
    const float x = engine::Random::Range(bounds.min().x, bounds.max().x);
    const float z = engine::Random::Range(bounds.min().z, bounds.max().z);
    return {x, 0, z};
}

void HomeArena_Manager::SpawnFollower() {
    const engine::BoxCollider* area = bikesPosition.get();
    // Without a parking area the bike goes to the manager's own x and z.
    const engine::Vec3 point = area ? RandomPointInBounds(area->bounds()) : transform().position();
    PlayOneShot(GameTags::PowerUpSFX, 0.3f);
    if (MyObjectPool* pool = MyObjectPool::instance.get()) pool->SpawnParticleFromPool(2, point + engine::Vec3(0, 3, 0));
    StartRoutine(ParkBike(point));
}

// The point is taken by value because the routine resumes after SpawnFollower has returned, when a
// reference to its local would dangle.
engine::Routine HomeArena_Manager::ParkBike(engine::Vec3 point) {
    co_await engine::WaitSeconds(0.2f);
    LevelManager* level = LevelManager::instance.get();
    // The prefab is asked for after the wait, so a motor changed in those 0.2 s is already the one
    // cloned.
    engine::SceneObject* clone = level ? engine::Instantiate(level->GetCollectPrefab()) : nullptr;
    if (!clone) co_return;
    clone->SetTag(GameTags::bikeOnGate);
    clone->transform().SetPosition({point.x, 0, point.z});
    // Listed so that ReplaceBikeOnGate can find and swap it later.
    bikesOnTheGate.emplace_back(clone);
}
