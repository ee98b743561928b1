#pragma once
// One slot of the gang's formation: a formation point under PlayerController::pointsHolder and the bike
// that rides there. Slot 0 is the gang leader's. The controller owns the slots (connectionsPoints) and never
// adds or removes one after the scene has started, so a Connections* handed out by the controller stays
// valid for the scene's life.
#include "gang/Bike.h"  // complete: IsEmpty reads the bike's handle inline
#include "platform/Object.h"
#include "platform/Transform.h"

struct Connections {
    engine::Ref<engine::Transform> connectionPoint;  // the formation point; its local position is a bike's
    engine::Ref<Bike> currentBike;                   // none, or a bike that may have been destroyed since

    // A slot is empty when it holds no bike or its bike's scene object is gone.
    bool IsEmpty() const { return !currentBike; }
};
