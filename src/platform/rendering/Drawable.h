#pragma once
// The base of every component that shows something in the 3D world (mesh renderers, sprites, particles,
// trails, world text). Each one is listed from its creation on; once per frame the render step asks every
// active and enabled one to append its draws to the frame being built.
#include <cstddef>

#include "platform/Component.h"
#include "platform/graphics/RenderFrame.h"
#include "platform/rendering/RefList.h"

namespace engine {

// The frame being built, with storage that survives from frame to frame (a trail's points).
class DrawList {
public:
    explicit DrawList(RenderFrame& target) : frame(target) {}

    RenderFrame& frame;

    // An empty strip at the end of frame.trails, reusing last frame's point storage.
    TrailStrip& AddTrail();
    // Drops the strips that were not reused this frame. The render step calls it last.
    void Finish();

private:
    size_t trailsUsed_ = 0;
};

class Drawable : public Component {
public:
    Drawable();

    // Appends this frame's draws. Called only while the component is active and enabled.
    virtual void Gather(DrawList& list) = 0;

    static RefList<Drawable>& All();  // creation order
};

}  // namespace engine
