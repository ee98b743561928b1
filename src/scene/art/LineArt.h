#pragma once
// The ends of the run: the end line where steering stops, and the finish line with its rising
// multiplier steps.
#include <vector>

#include "platform/Object.h"
#include "platform/SceneObject.h"
#include "scene/art/CountLabelArt.h"  // the count label used to live here

namespace scene::art {

// A chequered band across the road with a flag post at each side, centred on the root.
void BuildEndLine(engine::SceneObject& root, float width);

// The finish: `lineHolder` (an arch with a "FINISH" banner over a chequered band, to show once the
// fight is won) and `endPlusPoints`, one per row of survivors: step r stands 4 units further than step
// r - 1 and a little higher (low pads, 0.1 to 0.37 units), labelled "x(r + 1)", and its point marks where the row stops (0.2 above the
// step's top, since the row ends 0.2 below its point).
struct FinishLineLook {
    engine::Ref<engine::SceneObject> lineHolder;
    std::vector<engine::Ref<engine::Transform>> endPlusPoints;
};
FinishLineLook BuildFinishLine(engine::SceneObject& root, float width, int rows = 10);

}  // namespace scene::art
