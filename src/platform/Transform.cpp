/*
 * Derives world values by walking up the parent chain and turns world-space setters into local
 * values, so the local values and the parent link are the source of the rest. A change to either
 * calls Moved(), which drops the matrices kept here and below; a new mutator has to do the same.
 * The kept version is stored twice, in the transform and in a table by handle slot, and both must
 * change together.
 */
#include "platform/Transform.h"

#include <algorithm>

#include "platform/SceneObject.h"

namespace engine {

Mat4 Transform::localToWorldMatrix() const {
    Mat4 local = TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vec3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quat Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const Quat& q) {
    Quat n = glm::normalize(q);
    // The inverse undoes the parent's rotation, so that parent * local gives the requested world
    // rotation again.
    const Quat local = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * n) : n;
    if (SameBits(local, localRotation_)) return;
    localRotation_ = local;
    Moved();
}

Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    return Vec3(glm::inverse(localToWorldMatrix()) * Vec4(p, 1.0f));
}

void Transform::Translate(const Vec3& delta, Space space) {
    // Self turns delta by the world rotation but does not scale it, so a length of 1 is one world
    // unit under any parent scale.
    if (space == Space::Self) SetPosition(position() + rotation() * delta);
    else SetPosition(position() + delta);
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
    Quat q = Euler(eulerDegrees);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (space == Space::Self) SetLocalRotation(localRotation_ * q);
    else SetRotation(q * rotation());
}

void Transform::Rotate(const Vec3& axis, float degrees, Space space) {
    Quat q = AngleAxis(degrees, axis);
    if (space == Space::Self) SetLocalRotation(localRotation_ * q);
    else SetRotation(q * rotation());
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& up) {
    Vec3 d = worldPoint - position();
    // A point this close gives no direction to look in, so the rotation stays.
    if (glm::length(d) < 1e-6f) return;
    SetRotation(LookRotation(d, up));
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    Moved();
}

std::vector<uint64_t>& Transform::KeptBySlot() {
    // Never destroyed: transforms of objects that outlive the program's statics still clear their slot.
    static auto* kept = new std::vector<uint64_t>();
    return *kept;
}

Transform::~Transform() {
    // The slot goes to another object: it starts with no kept matrix.
    if (keptWorldMatrix_ != 0) KeptBySlot()[slot_] = 0;
}

void Transform::KeepWorldMatrix(uint64_t version) const {
    keptWorldMatrix_ = version;
    std::vector<uint64_t>& kept = KeptBySlot();
    // Grows by half as much again to keep resizes rare: slot 100 makes 151 entries.
    if (slot_ >= kept.size()) kept.resize(size_t(slot_) + 1 + slot_ / 2);
    kept[slot_] = version;
}

void Transform::ForgetWorldMatrix() {
    keptWorldMatrix_ = 0;
    KeptBySlot()[slot_] = 0;  // kept before, so in the table
    // A child with no kept matrix has none below it either, so the walk stops there.
    for (Transform* c : children_)
        if (c->keptWorldMatrix_ != 0) c->ForgetWorldMatrix();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A transform cannot become a child of itself or of one of its descendants.
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return;
    // The world values and the active state are read before the parent changes, as they depend on
    // it.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    bool wasActive = sceneObject().activeInHierarchy();
    DetachFromParent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    Moved();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 parentScale = newParent ? newParent->lossyScale() : Vec3(1);
        // A world scale of 6 under a parent scale of 2 becomes 3. Where the parent's is 0 nothing
        // can be divided, and the world value is taken as it is.
        localScale_ = Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                           parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                           parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
        Moved();
    }
    sceneObject().ParentChanged(wasActive);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    // Children may share a name: when the rest of the path fails under one, the next is tried.
    for (Transform* c : children_) {
        if (c->sceneObject().name() != first) continue;
        if (slash == std::string::npos) return c;
        if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return int(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal: with three children, index 3 becomes 2, the last place, which
    // SetAsLastSibling relies on.
    index = std::clamp(index, 0, int(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(int(parent_->children_.size()));
}

}  // namespace engine
