/*
 * Gives each graphic its RectTransform, adding one where the object has none.
 */
#include "platform/ui/Graphic.h"

#include "platform/SceneObject.h"

namespace engine {

void Graphic::Awake() {
    rect_ = GetComponent<RectTransform>();
    if (!rect_) rect_ = &sceneObject().AddComponent<RectTransform>();
}

}  // namespace engine
