/*
 * Makes a character on foot walk after the gang across the navigation ground. Start looks up the
 * agent and rider and scatters the starting spot; Update then renews the destination and picks the
 * run or idle animation. Once stop is set Update returns early, so Stop itself gives the last
 * animation and destination.
 */
#include "gang/Follower.h"

#include "game/LevelManager.h"
#include "gang/Charcter_OnBike.h"
#include "gang/PlayerController.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationWorld.h"

namespace {
constexpr float kScatter = 3;        // units around the start spot
constexpr float kSearchRadius = 10;  // how far from that spot walkable ground is looked for
constexpr uint32_t kGroundArea = 1;
}  // namespace

void Follower::Start() {
    agent = GetComponent<engine::NavAgent>();
    character = GetComponentInChildren<Charcter_OnBike>();
    // Drawn once and kept, so followers spread sideways: with the gang at x 2, an offset of -1.5
    // aims at x 0.5.
    randomX = engine::Random::Range(-1.5f, 1.5f);
    if (Charcter_OnBike* rider = character.get()) rider->CallToMove();
    SetNavPosition();
}

void Follower::SetNavPosition() {
    const engine::Vec3 spot = transform().position() + kScatter * engine::Random::InsideUnitSphere();
    const engine::NavSample ground = engine::NavigationWorld::SamplePosition(spot, kSearchRadius, kGroundArea);
    // With no walkable ground in reach, the follower stays where it was placed.
    if (!ground) return;
    if (engine::NavAgent* walker = agent.get())
        walker->Warp(ground.position);
    else
        transform().SetPosition(ground.position);
}

void Follower::Update() {
    if (stop) return;
    engine::NavAgent* walker = agent.get();
    Charcter_OnBike* rider = character.get();
    LevelManager* level = LevelManager::instance.get();
    PlayerController* gang = level ? level->playerController.get() : nullptr;
    if (!walker || !gang) return;
    walker->SetDestination(gang->transform().position() + randomX * engine::Vec3(1, 0, 0));
    if (!rider) return;
    // The remaining distance only counts once the path is computed, hence the pending test first.
    const bool arrived = !walker->pathPending() && walker->remainingDistance() <= walker->stoppingDistance &&
                         (!walker->hasPath() || walker->velocity() == engine::Vec3(0, 0, 0));
    if (arrived)
        rider->CallIdleTrigger();
    else
        rider->GoToMoveState();
}

void Follower::Stop() {
    stop = true;
    if (Charcter_OnBike* rider = character.get()) rider->CallIdleTrigger();
    // Its own position as destination replaces the last gang position, which the agent would
    // otherwise still walk to.
    if (engine::NavAgent* walker = agent.get()) walker->SetDestination(transform().position());
}
