#include "platform/rendering/Drawable.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Transform.h"

namespace engine {

namespace {

// World matrices by the transform's handle slot, kept from list to list (grown only when the scene
// grows). A kept transform (Transform::keptWorldMatrix) has its entry right as it stands, without a look
// at its parents: most of the scene does not move, and its matrices cost one check each. An unkept one
// is checked against the local values and the version of its parent's matrix it was worked out from
// (versions are never handed out twice, so another parent, or the same slot taken by a new object, never
// matches) and worked out again only when either changed: a part set to where it already was keeps its
// matrix and its version, and its children keep theirs. The first cache line holds what the check reads,
// the second the matrix.
struct alignas(64) CachedMatrix {
    uint64_t version = 0;        // 0: never worked out
    uint64_t parentVersion = 0;  // 0: a root
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{0, 0, 0};
    // The world matrix's columns (its last row is 0, 0, 0, 1) and the largest stretch of its axes.
    Vec3 x{0, 0, 0}, y{0, 0, 0}, z{0, 0, 0}, t{0, 0, 0};
    float growth = 1;
};

struct MatrixCache {
    std::vector<CachedMatrix> entries;
    uint64_t versions = 0;  // matrices worked out so far: each gets the next as its version
};

MatrixCache& Cache() {
    static MatrixCache cache;
    return cache;
}

// e = parent * TRS(position, rotation, scale) for affine matrices, adding the terms in the order a full
// 4 x 4 product does, without those that are sure to be zero: the same numbers in about half the work.
void Compose(CachedMatrix& e, const CachedMatrix* parent) {
    const glm::mat3 r = glm::mat3_cast(e.rotation);
    const Vec3 x = r[0] * e.scale.x, y = r[1] * e.scale.y, z = r[2] * e.scale.z;
    if (parent) {
        const CachedMatrix& p = *parent;
        e.x = p.x * x.x + p.y * x.y + p.z * x.z;
        e.y = p.x * y.x + p.y * y.y + p.z * y.z;
        e.z = p.x * z.x + p.y * z.y + p.z * z.z;
        e.t = p.x * e.position.x + p.y * e.position.y + p.z * e.position.z + p.t;
    } else {
        e.x = x;
        e.y = y;
        e.z = z;
        e.t = e.position;
    }
    e.growth = std::sqrt(std::max({glm::dot(e.x, e.x), glm::dot(e.y, e.y), glm::dot(e.z, e.z)}));
}

// The entry of `t`, brought up to date (with its parents') if it is not kept.
const CachedMatrix& Entry(const Transform& t) {
    MatrixCache& cache = Cache();
    const uint32_t slot = t.handle().index;
    if (t.keptWorldMatrix() != 0) return cache.entries[slot];  // worked out before, so in the storage
    if (slot >= cache.entries.size()) cache.entries.resize(size_t(slot) + 1 + slot / 2);
    const CachedMatrix* parent = t.parent() ? &Entry(*t.parent()) : nullptr;
    // After the parent's look-up, which may have grown the storage.
    CachedMatrix& e = cache.entries[slot];
    const uint64_t parentVersion = parent ? parent->version : 0;
    const Vec3 position = t.localPosition(), scale = t.localScale();
    const Quat rotation = t.localRotation();
    if (e.version != 0 && e.parentVersion == parentVersion && e.position == position &&
        e.rotation == rotation && e.scale == scale) {
        t.KeepWorldMatrix(e.version);
        return e;
    }
    e.parentVersion = parentVersion;
    e.position = position;
    e.rotation = rotation;
    e.scale = scale;
    Compose(e, parent);
    e.version = ++cache.versions;
    t.KeepWorldMatrix(e.version);
    return e;
}

Mat4 ToMat4(const CachedMatrix& e) { return Mat4(Vec4(e.x, 0), Vec4(e.y, 0), Vec4(e.z, 0), Vec4(e.t, 1)); }

}  // namespace

DrawList::DrawList(RenderFrame& target) : frame(target) {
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


bool DrawList::MayBeVisible(const Vec3& center, float radius) const { return InView(center, radius); }

Mat4 DrawList::WorldMatrix(const Transform& t) { return ToMat4(Entry(t)); }

Mat4 DrawList::KeptWorldMatrix(uint32_t slot) { return ToMat4(Cache().entries[slot]); }

namespace {
// The sphere's center and radius in world units, from t's parent's world matrix and t's local values.
void SphereInWorld(const Transform& t, const Vec3& localCenter, float localRadius, Vec3& center, float& radius) {
    const Vec3 scale = t.localScale();
    Vec3 inParent = t.localPosition();
    if (localCenter != Vec3(0)) inParent += t.localRotation() * (scale * localCenter);
    const Vec3 s = glm::abs(scale);
    radius = localRadius * std::max({s.x, s.y, s.z});
    center = inParent;
    if (!t.parent()) return;
    const CachedMatrix& p = Entry(*t.parent());
    center = p.x * inParent.x + p.y * inParent.y + p.z * inParent.z + p.t;
    radius *= p.growth;
}
}  // namespace

bool DrawList::MayBeVisibleIn(const Transform& t, const Vec3& localCenter, float localRadius) {
    Vec3 center;
    float radius;
    SphereInWorld(t, localCenter, localRadius, center, radius);
    return MayBeVisible(center, radius);
}

bool DrawList::MayBeVisibleIn(const Transform& t, const Vec3& localCenter, float localRadius, WorldSphere& kept) {
    // The matrix's version stands for t's local values and its parent's matrix: the same inputs, the
    // same sphere. A kept transform tells its version itself, and its entry is not touched.
    uint64_t version = t.keptWorldMatrix();
    if (version == 0) version = Entry(t).version;
    if (kept.version != version) {
        SphereInWorld(t, localCenter, localRadius, kept.center, kept.radius);
        kept.version = version;
    }
    return MayBeVisible(kept.center, kept.radius);
}

namespace {
// Strips a frame had no use for, kept with their point storage for the next frame that has more trails:
// trails come and go (a skid starts, a bike leaves), and their storage stays.
std::vector<TrailStrip>& SpareTrails() {
    static std::vector<TrailStrip> spare;
    return spare;
}

// The most points a strip was ever asked for: every strip handed out has room for that many, so that a
// trail moving into another's strip (the one before it gone this frame) never grows it.
size_t& LongestTrail() {
    static size_t longest = 0;
    return longest;
}
}  // namespace

TrailStrip& DrawList::AddTrail(size_t points) {
    if (trailsUsed_ == frame.trails.size()) {
        std::vector<TrailStrip>& spare = SpareTrails();
        if (spare.empty()) {
            frame.trails.emplace_back();
        } else {
            frame.trails.push_back(std::move(spare.back()));
            spare.pop_back();
        }
    }
    TrailStrip& strip = frame.trails[trailsUsed_++];
    strip.points.clear();
    size_t& longest = LongestTrail();
    longest = std::max(longest, points);
    // Twice what is asked while trails are still growing, so that a strip grows a few times, not at every point.
    if (strip.points.capacity() < longest) strip.points.reserve(std::max(longest, strip.points.capacity() * 2));
    return strip;
}

void DrawList::Finish() {
    std::vector<TrailStrip>& spare = SpareTrails();
    while (frame.trails.size() > trailsUsed_) {
        spare.push_back(std::move(frame.trails.back()));
        frame.trails.pop_back();
    }
}

void DrawableTable::Add(Drawable& d) {
    // A run without a renderer never walks the table: it sheds its destroyed entries as it grows instead
    // (never while a walk goes by index).
    if (!walking_ && dead_ >= 64 && dead_ * 2 >= entries_.size()) Compact();
    d.index_ = uint32_t(entries_.size());
    Entry& e = entries_.emplace_back();
    e.drawable = &d;
}

void DrawableTable::Remove(uint32_t index) {
    Entry& e = entries_[index];
    e = {};
    ++dead_;
}

void DrawableTable::Compact() {
    size_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].drawable) continue;
        if (kept != i) {
            entries_[kept] = entries_[i];
            entries_[kept].drawable->index_ = uint32_t(kept);
        }
        ++kept;
    }
    entries_.erase(entries_.begin() + long(kept), entries_.end());
    dead_ = 0;
}

void DrawableTable::Gather(DrawList& list) {
    // Compacting moves entries and tells each moved drawable its new place (a touch each): only once a
    // good share of the table is gone, not for every bike lost.
    if (dead_ >= 64 && dead_ * 8 >= entries_.size()) Compact();
    // Entries added by a gather (none should be) are walked from the next frame on; the storage may
    // move under them, so the walk goes by index.
    const size_t count = entries_.size();
    walking_ = true;
    for (size_t i = 0; i < count; ++i) {
        const Entry& e = entries_[i];
        if (!e.live) continue;
        if (e.sphere.version != 0 && e.sphereEpoch == sphereEpoch_ &&
            e.sphere.version == Transform::KeptWorldMatrixAt(e.transformSlot) &&
            !list.InView(e.sphere.center, e.sphere.radius))
            continue;
        // The walk waits on memory, not on work: ask for a drawable a few places on while this one gathers.
        if (i + 4 < count)
            if (const char* ahead = reinterpret_cast<const char*>(entries_[i + 4].drawable)) {
                __builtin_prefetch(ahead);
                __builtin_prefetch(ahead + 64);
            }
        e.drawable->Gather(list);
    }
    walking_ = false;
}

Drawable::Drawable() { All().Add(*this); }

Drawable::~Drawable() { All().Remove(index_); }

DrawableTable& Drawable::All() {
    // Never destroyed: drawables of objects that outlive the program's statics still leave it.
    static auto* all = new DrawableTable();
    return *all;
}

void Drawable::LiveChanged() {
    transformSlot_ = transform().handle().index;
    All().entries_[index_].live = isActiveAndEnabled();
}

void Drawable::KeepSphere(const WorldSphere& sphere) {
    DrawableTable& table = All();
    DrawableTable::Entry& e = table.entries_[index_];
    e.transformSlot = transformSlot_;
    e.sphereEpoch = table.sphereEpoch_;
    e.sphere = sphere;
}

void Drawable::ForgetSphere() { All().entries_[index_].sphere.version = 0; }

}  // namespace engine
