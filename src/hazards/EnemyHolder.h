#pragma once
// The enemy gang waiting at the end of the track. Its object carries the trigger tagged "enemyHolder"
// that the player's gang runs into. At start it grows by level: up to maxEnemyGroups copies of the
// designer's group line up 14 units apart behind it (+z), and their bikes join `bikes` after the
// designer's, whose leader comes first. At the end line it rides to the finish line; at contact every
// rider jumps off.
//
// Start order: the copies must exist before the level manager's start step hands out the enemy avatar
// (which every EnemyBike then wears), so this type starts before it (kExecutionOrder -50; the gang
// controller's -100 comes first still).
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class Transform;
}
class Charcter_OnBike;

class EnemyHolder : public engine::Component {
public:
    static constexpr int kExecutionOrder = -50;
    static constexpr float kGroupSpacing = 14;  // units along +z between one group and the next

    float movetime = 5;                                 // seconds of the ride to the finish line
    int maxEnemyGroups = 7;                             // most copies added
    engine::Ref<engine::SceneObject> enemyGroup;        // scene-set: the designer's group (built from a template)
    std::vector<engine::Ref<engine::Transform>> bikes;  // scene-set: the designer's bikes in fight order, leader first
    std::vector<engine::Ref<engine::SceneObject>> enemyGroups;  // the copies added at start

    void Start() override;  // ActivateEnemyGroup()

    // A random number of copies in [0, level - 1], at most maxEnemyGroups; their active bikes join `bikes`.
    void ActivateEnemyGroup();
    // Rides the holder to LevelManager::GetFinishLinePos() over movetime seconds.
    void CallEnemyMove();
    // Every rider of `bikes`, in order, jumps off its bike; returns them, the leader first.
    std::vector<engine::Ref<Charcter_OnBike>> PlayerHit();
};
