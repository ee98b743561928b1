#pragma once
// The enemy gang that waits at the end of the track. When the player's gang crosses the end line the
// level shows it and it rides to the finish line.
#include "platform/Component.h"

class EnemyHolder : public engine::Component {
public:
    float movetime = 5;  // seconds the gang takes to ride to the finish line

    void CallEnemyMove();  // rides (world position) to the level's finish line over movetime
};
