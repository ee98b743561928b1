/*
 * Grows the enemy gang at start, sends it to the finish line and unseats its riders at contact.
 * The start step appends the copies' bikes to `bikes`, and PlayerHit later walks that same list,
 * so the order built at start is the order of the riders returned.
 */
#include "hazards/EnemyHolder.h"

#include <algorithm>

#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "gang/Charcter_OnBike.h"
#include "hazards/EnemyBike.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Tween.h"
#include "platform/Random.h"

void EnemyHolder::Start() { ActivateEnemyGroup(); }

void EnemyHolder::ActivateEnemyGroup() {
    const GameManager* game = GameManager::instance.get();
    // Without a game manager the gang counts as level 1 and stays at the designer's group.
    const int level = game ? game->currentLevel : 1;
    // Range(0, level) never reaches `level`: level 1 adds no copy, level n at most n - 1.
    const int count = std::clamp(engine::Random::Range(0, level), 0, maxEnemyGroups);
    engine::SceneObject* group = enemyGroup.get();
    if (!group) {
        if (count > 0) engine::Log::Error("EnemyHolder: no enemy group to copy");
        return;
    }
    engine::Transform* parent = group->transform().parent();
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* copy = engine::Instantiate(*group);
        if (!copy) break;
        engine::Transform& t = copy->transform();
        t.SetParent(parent, false);
        t.SetLocalRotation(group->transform().localRotation());
        // Offsets are measured from the designer's group, not from the previous copy: with that
        // group at z 0, the copies stand at 14, 28, 42.
        t.SetLocalPosition(group->transform().localPosition() + engine::Vec3{0, 0, kGroupSpacing * float(i + 1)});
        enemyGroups.emplace_back(copy);
    }
    for (const engine::Ref<engine::SceneObject>& ref : enemyGroups)
        if (const engine::SceneObject* copy = ref.get())
            for (EnemyBike* bike : copy->GetComponentsInChildren<EnemyBike>()) bikes.emplace_back(&bike->transform());
}

void EnemyHolder::CallEnemyMove() {
    const LevelManager* level = LevelManager::instance.get();
    if (!level) {
        engine::Log::Error("EnemyHolder: no level manager to ask for the finish line");
        return;
    }
    // The time is fixed, so a finish line further away makes for a faster ride.
    engine::Tweens::Move(transform(), level->GetFinishLinePos(), movetime);
}

std::vector<engine::Ref<Charcter_OnBike>> EnemyHolder::PlayerHit() {
    std::vector<engine::Ref<Charcter_OnBike>> riders;
    // A snapshot: the dismount re-parents the bikes, and nothing may change the list under the loop.
    const std::vector<engine::Ref<engine::Transform>> order = bikes;
    for (const engine::Ref<engine::Transform>& ref : order) {
        engine::Transform* t = ref.get();
        EnemyBike* bike = t ? t->sceneObject().GetComponent<EnemyBike>() : nullptr;
        // Entries that are gone or carry no EnemyBike are skipped, so the result can be shorter
        // than `bikes`.
        if (!bike) continue;
        // The reference is passed on even if it is empty, so the caller has to test each rider.
        riders.push_back(bike->charcter_OnBike);
        bike->CallCharcterToLeaveBike();
    }
    return riders;
}
