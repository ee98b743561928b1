/*
 * Deals the group's local z values out again by pairwise swaps, so the set of depths itself stays
 * the same.
 */
#include "scenery/RandomizeTransforms.h"

#include <utility>

#include "platform/Random.h"

void RandomizeTransforms::RandomizeArray() {
    const int count = int(transforms.size());
    for (int i = 0; i < count; ++i) {
        const int j = engine::Random::Range(0, count);
        engine::SceneObject* a = transforms[size_t(i)].get();
        engine::SceneObject* b = transforms[size_t(j)].get();
        if (!a || !b) continue;  // a member already gone keeps the group's others where they are
        engine::Vec3 pa = a->transform().localPosition(), pb = b->transform().localPosition();
        // Depths 0, 10, 20 with i = 0, j = 2 become 20, 10, 0; when j equals i nothing changes.
        std::swap(pa.z, pb.z);
        a->transform().SetLocalPosition(pa);
        b->transform().SetLocalPosition(pb);
    }
}

void RandomizeTransforms::Start() { RandomizeArray(); }
