#include "platform/rendering/Drawable.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Transform.h"

namespace engine {

namespace {

// World matrices worked out during the current list, by the transform's handle slot. Kept from list to
// list (grown only when the scene grows); a stamp tells this list's entries from older ones.
struct MatrixCache {
    std::vector<Mat4> matrices;
    std::vector<uint32_t> stamps;
    uint32_t stamp = 0;
};

MatrixCache& Cache() {
    static MatrixCache cache;
    return cache;
}

}  // namespace

DrawList::DrawList(RenderFrame& target) : frame(target), stamp_(++Cache().stamp) {
    MatrixCache& cache = Cache();
    if (stamp_ == 0) {  // the stamp wrapped: forget every entry rather than mistake an old one for new
        std::fill(cache.stamps.begin(), cache.stamps.end(), 0u);
        stamp_ = cache.stamp = 1;
    }
    const RenderCamera& camera = frame.camera;
    eye_ = camera.position;
    right_ = camera.rotation * Vec3(1, 0, 0);
    up_ = camera.rotation * Vec3(0, 1, 0);
    forward_ = camera.rotation * Vec3(0, 0, 1);
    far_ = camera.farPlane;
    const float aspect = frame.heightPixels > 0 ? float(frame.widthPixels) / float(frame.heightPixels) : 1.0f;
    tanY_ = std::tan(camera.fieldOfView * 0.5f * kDeg2Rad);
    tanX_ = tanY_ * std::max(aspect, 1e-3f);
    secY_ = std::sqrt(1 + tanY_ * tanY_);
    secX_ = std::sqrt(1 + tanX_ * tanX_);
}

const Mat4& DrawList::WorldMatrix(const Transform& t) {
    MatrixCache& cache = Cache();
    const uint32_t slot = t.handle().index;
    if (slot >= cache.stamps.size()) {
        cache.stamps.resize(size_t(slot) + 1 + slot / 2, 0u);
        cache.matrices.resize(cache.stamps.size());
    }
    if (cache.stamps[slot] != stamp_) {
        Mat4 local = TRS(t.localPosition(), t.localRotation(), t.localScale());
        Mat4 world = t.parent() ? WorldMatrix(*t.parent()) * local : local;
        cache.matrices[slot] = world;  // after the parent's: its look-up may have grown the storage
        cache.stamps[slot] = stamp_;
    }
    return cache.matrices[slot];
}

bool DrawList::MayBeVisibleIn(const Transform& t, const Vec3& localCenter, float localRadius) {
    const Vec3 s = glm::abs(t.localScale());
    const Vec3 inParent = t.localPosition() + t.localRotation() * (t.localScale() * localCenter);
    const float radius = localRadius * std::max({s.x, s.y, s.z});
    if (!t.parent()) return MayBeVisible(inParent, radius);
    const Mat4& parent = WorldMatrix(*t.parent());
    auto length2 = [](const Vec4& v) { return glm::dot(Vec3(v), Vec3(v)); };
    const float grow = std::sqrt(std::max({length2(parent[0]), length2(parent[1]), length2(parent[2])}));
    return MayBeVisible(Vec3(parent * Vec4(inParent, 1)), radius * grow);
}

bool DrawList::MayBeVisible(const Vec3& center, float radius) const {
    const Vec3 offset = center - eye_;
    const float depth = glm::dot(offset, forward_);
    if (depth < -radius || depth > far_ + radius) return false;
    if (std::fabs(glm::dot(offset, right_)) > depth * tanX_ + radius * secX_) return false;
    return std::fabs(glm::dot(offset, up_)) <= depth * tanY_ + radius * secY_;
}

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
