#pragma once
// Keeps a world-space label facing the viewer: after every frame's updates it looks at the main camera with
// world up as up, then turns half a turn about its own up axis so that its front side shows.
#include "platform/Engine.h"

class BillBoard : public engine::Component {
public:
    engine::Ref<engine::SceneObject> mainCAmera;  // the main camera's object, fetched at the start step

    void Start() override;
    void LateUpdate() override;
};
