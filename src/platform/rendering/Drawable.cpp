#include "platform/rendering/Drawable.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Transform.h"

namespace engine {

namespace {

// World matrices are kept in their transforms from list to list. A kept transform
// (Transform::keptWorldMatrix) has its matrix right as it stands, without a look at its parents: most of
// the scene does not move, and its matrices cost one check each. Any change of a transform's local values
// or parent forgets its kept matrix and those below it (setting a value it already has changes nothing),
// so an unkept one is worked out again, after its parents, and takes a new version (versions are never
// handed out twice: what was kept from an older matrix never matches).
uint64_t& Versions() {
    static uint64_t versions = 0;  // matrices worked out so far: each gets the next as its version
    return versions;
}

// m = parent * TRS(position, rotation, scale) for affine matrices, adding the terms in the order a full
// 4 x 4 product does, without those that are sure to be zero: the same numbers in about half the work.
void Compose(Transform::WorldMatrix& m, const Transform::WorldMatrix* parent, const Transform& t) {
    const Vec3 position = t.localPosition(), scale = t.localScale();
    const glm::mat3 r = glm::mat3_cast(t.localRotation());
    const Vec3 x = r[0] * scale.x, y = r[1] * scale.y, z = r[2] * scale.z;
    if (parent) {
        const Transform::WorldMatrix& p = *parent;
        m.x = p.x * x.x + p.y * x.y + p.z * x.z;
        m.y = p.x * y.x + p.y * y.y + p.z * y.z;
        m.z = p.x * z.x + p.y * z.y + p.z * z.z;
        m.t = p.x * position.x + p.y * position.y + p.z * position.z + p.t;
    } else {
        m.x = x;
        m.y = y;
        m.z = z;
        m.t = position;
    }
    m.growth = std::sqrt(std::max({glm::dot(m.x, m.x), glm::dot(m.y, m.y), glm::dot(m.z, m.z)}));
}

// The world matrix of `t`, brought up to date (with its parents') if it is not kept.
const Transform::WorldMatrix& Entry(const Transform& t) {
    Transform::WorldMatrix& m = t.worldMatrix();
    if (t.keptWorldMatrix() != 0) return m;
    const Transform::WorldMatrix* parent = t.parent() ? &Entry(*t.parent()) : nullptr;
    Compose(m, parent, t);
    t.KeepWorldMatrix(++Versions());
    return m;
}

Mat4 ToMat4(const Transform::WorldMatrix& m) { return Mat4(Vec4(m.x, 0), Vec4(m.y, 0), Vec4(m.z, 0), Vec4(m.t, 1)); }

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

Mat4 DrawList::KeptWorldMatrix(const Transform& t) { return ToMat4(t.worldMatrix()); }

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
    const Transform::WorldMatrix& p = Entry(*t.parent());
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
    if (version == 0) {
        Entry(t);
        version = t.keptWorldMatrix();
    }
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
    transform_ = &Component::transform();
    transformSlot_ = transform_->handle().index;
    DrawableTable::Entry& e = All().entries_[index_];
    e.transformSlot = transformSlot_;
    e.live = isActiveAndEnabled();
}

void Drawable::KeepSphere(const WorldSphere& sphere) {
    DrawableTable& table = All();
    DrawableTable::Entry& e = table.entries_[index_];
    e.sphereEpoch = table.sphereEpoch_;
    e.sphere = sphere;
}

void Drawable::ForgetSphere() { All().entries_[index_].sphere.version = 0; }

}  // namespace engine
