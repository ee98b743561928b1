#pragma once
// The ends of the run and the gang's count: the end line where steering stops, the finish line with its
// rising multiplier steps, and the label that floats over the gang showing how many bikes it has.
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/SceneObject.h"
#include "platform/rendering/SpriteRenderer.h"
#include "platform/rendering/WorldText.h"

namespace scene::art {

// A chequered band across the road with a flag post at each side, centred on the root.
void BuildEndLine(engine::SceneObject& root, float width);

// The finish: `lineHolder` (an arch with a "FINISH" banner over a chequered band, to show once the
// fight is won) and `endPlusPoints`, one per row of survivors: step r stands 4 units further than step
// r - 1 and a little higher, labelled "x(r + 1)", and its point marks where the row stops (0.2 above the
// step's top, since the row ends 0.2 below its point).
struct FinishLineLook {
    engine::Ref<engine::SceneObject> lineHolder;
    std::vector<engine::Ref<engine::Transform>> endPlusPoints;
};
FinishLineLook BuildFinishLine(engine::SceneObject& root, float width, int rows = 10);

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
