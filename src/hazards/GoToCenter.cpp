/*
 * Fetches the body once, then moves it a step nearer each physics step, idling while body or point
 * is missing.
 */
#include "hazards/GoToCenter.h"

#include "platform/Math.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/physics/Rigidbody.h"

void GoToCenter::Start() { rg = engine::Ref<engine::Rigidbody>(sceneObject().GetComponent<engine::Rigidbody>()); }

void GoToCenter::FixedUpdate() {
    engine::Rigidbody* body = rg.get();
    engine::SceneObject* point = gotoPoint.get();
    if (!body || !point) return;
    // With 0.05 units left it moves just 0.05, so it cannot overshoot.
    body->MovePosition(engine::MoveTowards(body->position(), point->transform().position(), kStep));
}
