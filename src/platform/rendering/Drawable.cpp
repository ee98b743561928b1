#include "platform/rendering/Drawable.h"

namespace engine {

TrailStrip& DrawList::AddTrail() {
    if (trailsUsed_ == frame.trails.size()) frame.trails.emplace_back();
    TrailStrip& strip = frame.trails[trailsUsed_++];
    strip.points.clear();
    return strip;
}

void DrawList::Finish() {
    if (frame.trails.size() > trailsUsed_) frame.trails.resize(trailsUsed_);
}

Drawable::Drawable() { All().Add(this); }

RefList<Drawable>& Drawable::All() {
    static RefList<Drawable> all;
    return all;
}

}  // namespace engine
