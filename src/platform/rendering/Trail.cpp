#include "platform/rendering/Trail.h"

#include <algorithm>

#include "platform/Time.h"
#include "platform/Transform.h"

namespace engine {

void Trail::Clear() {
    points_.clear();
    wasEmitting_ = false;
}

int Trail::ribbonCount() const {
    int count = 0;
    for (size_t i = 0; i < points_.size(); ++i)
        if (i == 0 || points_[i].ribbon != points_[i - 1].ribbon) ++count;
    return count;
}

namespace {
constexpr size_t kFirstPoints = 64;
}  // namespace

void Trail::Add(const Vec3& position) {
    // Room for a usual trail at its first point, so that a trail that keeps emitting does not grow point by
    // point (a long one still grows, a few times).
    if (points_.capacity() == 0) points_.reserve(maxPoints > 0 ? std::min(size_t(maxPoints), kFirstPoints) : kFirstPoints);
    if (maxPoints > 0 && int(points_.size()) >= maxPoints) points_.erase(points_.begin());
    points_.push_back({position, 0, ribbon_});
}

void Trail::LateUpdate() {
    float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    size_t expired = 0;
    for (Point& p : points_) {
        p.age += dt;
        if (p.age >= time) ++expired;  // ages fall from front to back, so the expired are a prefix
    }
    if (expired) points_.erase(points_.begin(), points_.begin() + long(expired));

    if (emitting) {
        Vec3 here = transform().position();
        if (!wasEmitting_ || points_.empty() || points_.back().ribbon != ribbon_) {
            if (!wasEmitting_) ++ribbon_;
            Add(here);
        } else if (glm::length(here - points_.back().position) >= minVertexDistance) {
            Add(here);
        }
    }
    wasEmitting_ = emitting;
}

void Trail::Gather(DrawList& list) {
    if (points_.empty() || time <= 0) return;
    const Vec3 head = transform().position();
    size_t begin = 0;
    while (begin < points_.size()) {
        size_t end = begin + 1;
        while (end < points_.size() && points_[end].ribbon == points_[begin].ribbon) ++end;
        // The newest ribbon reaches up to the object while it is still being laid.
        bool live = emitting && end == points_.size() && points_[begin].ribbon == ribbon_ &&
                    glm::length(head - points_[end - 1].position) > 1e-4f;
        size_t count = end - begin + (live ? 1 : 0);
        if (count >= 2) {
            TrailStrip& strip = list.AddTrail(count);
            auto add = [&](const Vec3& position, float age) {
                float f = Clamp01(age / time);
                strip.points.push_back({position, LerpUnclamped(startWidth, endWidth, f), LerpColor(startColor, endColor, f)});
            };
            for (size_t i = begin; i < end; ++i) add(points_[i].position, points_[i].age);
            if (live) add(head, 0);
        }
        begin = end;
    }
}

}  // namespace engine
