// The home phase's objects: the base around the gang's start with its walls, door, floors, pre-broken
// copy, item areas, gate and exit; the items; and the home controller on the gang's root with the body,
// capsule and sparkle bursts it needs. The gang starts at z 0 and the run's layout at z 40: the base
// stands around the start with its door facing the road ahead.
#include "game/GameTags.h"
#include "game/LevelManager.h"
#include "gang/PlayerController.h"
#include "home/HomeArena_Manager.h"
#include "home/PlayerHomeController.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/fracture/Fracture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/rendering/ParticleSystem.h"
#include "platform/ui/Joystick.h"
#include "scene/art/HomeArt.h"
#include "scene/game/SceneParts.h"

namespace scene::game {
using namespace engine;

namespace {
constexpr art::BaseLayout kBase{};
// Just outside the door: the exit the leader walks into, and the strip beside it where bikes park.
constexpr float kExitDepth = 1.5f;
constexpr float kExitZ = kBase.frontZ + kBase.wallThickness + 1.8f;  // a step beyond the front wall
constexpr float kRunSpeed = 450;          // × the fixed step: 9 units a second at full stick
constexpr float kLeaderRadius = 0.7f;     // his capsule's

// A box collider on its own child of `parent`; solid unless `trigger`.
BoxCollider& Box(SceneObject& parent, const char* name, Vec3 center, Vec3 size, bool trigger = false) {
    SceneObject& object = CreateObject(name, &parent.transform());
    object.transform().SetPosition(center);
    auto& box = object.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return box;
}

// The walls' solid boxes, following the plan's runs with the door gap open.
void AddWallColliders(SceneObject& holder, const art::BaseLayout& l) {
    const float t = l.wallThickness, w = l.halfWidth + t / 2, h = l.wallHeight;
    const float depth = l.frontZ - l.backZ + 2 * t, midZ = (l.frontZ + l.backZ) / 2;
    const float side = l.halfWidth - l.doorWidth / 2 + t;
    Box(holder, "Back wall", {0, h / 2, l.backZ - t / 2}, {2 * w + t, h, t});
    Box(holder, "Left wall", {-w, h / 2, midZ}, {t, h, depth});
    Box(holder, "Right wall", {w, h / 2, midZ}, {t, h, depth});
    for (float x : {-1.0f, 1.0f})
        Box(holder, x < 0 ? "Front wall left" : "Front wall right",
            {x * (l.doorWidth / 2 + side / 2), h / 2, l.frontZ + t / 2}, {side, h, t});
}

// A hovering item that the leader takes by walking into it.
Prefab ItemPrefab(const char* name, const std::string& tag, void (*look)(SceneObject&)) {
    return LookPrefab(name, tag, {0, 0, 0}, [look](SceneObject& root) {
        look(root);
        auto& reach = root.AddComponent<SphereCollider>();
        reach.isTrigger = true;
        reach.center = {0, 0.9f, 0};
        reach.radius = 0.8f;
    });
}

void BuildHomeController(SceneObject& gangRoot) {
    // The leader on foot is pushed out of walls and the shut door: his capsule is solid and the root's
    // body is moved by its velocity through the home phase.
    auto* body = gangRoot.GetComponent<Rigidbody>();
    if (body) body->SetKinematic(false);
    auto& capsule = gangRoot.AddComponent<CapsuleCollider>();
    capsule.center = {0, 1, 0};
    capsule.radius = kLeaderRadius;

    auto& home = gangRoot.AddComponent<PlayerHomeController>();
    home.rb = Ref<Rigidbody>(body);
    home.playerController = Ref<PlayerController>(gangRoot.GetComponent<PlayerController>());
    home.joystickController = Ref<Joystick>(FindObjectOfType<Joystick>(true));
    home.speed = kRunSpeed;
    // The bike waits just outside the door, where the leader stands as he touches the exit: the hand-over
    // lines him up on the road's centre there and the gang rides off with the bike under him.
    home.parkingSpot = {0, 0, kExitZ - kLeaderRadius};
    SceneObject& green = CreateObject("Good sparkles", &gangRoot.transform());
    green.transform().SetLocalPosition({0, 1.5f, 0});
    home.greenParticles = Ref<ParticleSystem>(art::BuildSparkleBurst(green, 0x51cf66));
    SceneObject& red = CreateObject("Bad sparkles", &gangRoot.transform());
    red.transform().SetLocalPosition({0, 1.5f, 0});
    home.redParticles = Ref<ParticleSystem>(art::BuildSparkleBurst(red, 0xff4d4f));
    if (LevelManager* level = FindObjectOfType<LevelManager>()) level->playerHomeController = Ref<PlayerHomeController>(home);
}

void BuildBase() {
    const art::BaseLayout& l = kBase;
    SceneObject& arena = CreateObject("Home arena");
    auto& manager = arena.AddComponent<HomeArena_Manager>();

    // Everything the player sees of the base; hidden when the gang has left or the base blew up.
    SceneObject& holder = CreateObject("Base", &arena.transform());
    art::BuildBaseWalls(holder, l);
    AddWallColliders(holder, l);
    SceneObject& ground = CreateObject("Floor", &holder.transform());
    art::BuildBaseFloor(ground, l, false);
    SceneObject& cracked = CreateObject("Cracked floor", &holder.transform());
    art::BuildBaseFloor(cracked, l, true);
    cracked.SetActive(false);

    // Two wings hinged at the door's edges; each swings a quarter turn inwards when the door opens.
    const float hingeZ = l.frontZ + l.wallThickness / 2;
    SceneObject& left = CreateObject("Door left", &holder.transform());
    left.transform().SetPosition({-l.doorWidth / 2, 0, hingeZ});
    art::BuildDoorWing(left, l.doorWidth / 2, l.wallHeight * 0.9f, false);
    SceneObject& right = CreateObject("Door right", &holder.transform());
    right.transform().SetPosition({l.doorWidth / 2, 0, hingeZ});
    art::BuildDoorWing(right, l.doorWidth / 2, l.wallHeight * 0.9f, true);

    BoxCollider& door = Box(holder, "Door blocker", {0, l.wallHeight / 2, hingeZ}, {l.doorWidth, l.wallHeight, l.wallThickness});
    BoxCollider& exit = Box(holder, "Exit", {0, 1, kExitZ + kExitDepth / 2}, {l.doorWidth, 2, kExitDepth}, true);
    exit.sceneObject().SetTag(GameTags::exitArea);
    exit.SetEnabled(false);

    // Where items appear: the two halves of the yard, clear of the walls.
    std::vector<Ref<BoxCollider>> areas;
    const float inset = 1.5f, midZ = (l.frontZ + l.backZ) / 2, depth = l.frontZ - l.backZ - 2 * inset;
    for (float x : {-1.0f, 1.0f}) {
        BoxCollider& area = Box(holder, "Item area", {x * l.halfWidth / 2, 0, midZ}, {l.halfWidth - inset, 1, depth});
        area.SetEnabled(false);  // marks a place, touches nothing
        areas.emplace_back(area);
    }
    // The gate: beside the road just outside the door, left of the exit; the run's start collects them.
    BoxCollider& gate = Box(holder, "Gate parking", {-9, 0, kExitZ + 3}, {6, 1, 4});
    gate.SetEnabled(false);

    // The pre-broken copy, hidden until the countdown blows it apart.
    SceneObject& debris = CreateObject("Base debris", &arena.transform());
    art::BuildBrokenBase(debris, l);
    auto& fracture = debris.AddComponent<Fracture>();
    fracture.explosionCenter = {0, 0, midZ};
    fracture.force = 14;
    fracture.hasFloor = true;
    fracture.floorHeight = 0;
    debris.SetActive(false);

    manager.homeHolder = holder;
    manager.homeGround = ground;
    manager.homeSemiDestroyGround = cracked;
    manager.homeDestroyHolder = Ref<Fracture>(fracture);
    manager.colliders = areas;
    manager.bikesPosition = Ref<BoxCollider>(gate);
    // Two good items for every bad one.
    const Prefab fuel = ItemPrefab("Fuel can", GameTags::collectables, art::BuildFuelCan);
    manager.attachblePrefabs = {fuel, fuel, ItemPrefab("Spiked bomb", GameTags::bad, art::BuildSpikedBomb)};
    manager.timeBetweenSpawns = 1;
    manager.requireCollectToOpen = 10;
    manager.door1 = left;
    manager.door2 = right;
    manager.doorCollider = Ref<BoxCollider>(door);
    manager.startGameCollider = Ref<BoxCollider>(exit);
}
}  // namespace

void BuildHome(SceneObject& gangRoot) {
    BuildHomeController(gangRoot);
    BuildBase();
}

}  // namespace scene::game
