#pragma once
// The label that floats over the gang showing how many bikes it has.
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/SceneObject.h"
#include "platform/rendering/SpriteRenderer.h"
#include "platform/rendering/WorldText.h"

namespace scene::art {

// The gang-size label: big white digits on a rounded dark badge that grows with the text, tilted to face
// the camera behind and above the gang. Set the number through `text`.
struct CountLabel {
    engine::Ref<engine::WorldText> text;
    engine::Ref<engine::SpriteRenderer> badge;
};
CountLabel BuildCountLabel(engine::SceneObject& root);

// Keeps a badge just wider than the text in front of it (the label's look; no game rule).
class CountBadge : public engine::Component {
public:
    engine::Ref<engine::WorldText> text;
    engine::Ref<engine::SpriteRenderer> badge;
    float padding = 0.5f;  // world units round the text
    void LateUpdate() override;
};

}  // namespace scene::art
