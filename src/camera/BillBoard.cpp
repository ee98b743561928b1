/*
 * Each late update turns the object by the direction to the camera's object, which the start step
 * looked up once.
 */
#include "camera/BillBoard.h"

#include "platform/Math.h"
#include "platform/Transform.h"
#include "platform/camera/Camera.h"

void BillBoard::Start() {
    if (engine::Camera* camera = engine::Camera::main()) mainCAmera = &camera->sceneObject();
}

void BillBoard::LateUpdate() {
    engine::SceneObject* camera = mainCAmera.get();
    if (!camera) return;
    const engine::Vec3 toCamera = camera->transform().position() - transform().position();
    // A direction of almost no length gives no usable rotation, so the old one stays.
    if (glm::length(toCamera) < 1e-5f) return;
    transform().SetRotation(engine::LookRotation(toCamera) * engine::AngleAxis(180, engine::Vectors::kUp));
}
