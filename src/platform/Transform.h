#pragma once
// Position, rotation and scale in a parent/children hierarchy. World values are derived from the chain of
// parents on every read (no cache), so they are always exact after any change. The render step keeps a
// world matrix in each transform from frame to frame; any change forgets it here and below.
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

enum class Space { World, Self };

// The same value to the bit (so -0 is not 0: a sign read later keeps what was set).
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Aligned to cache lines so that what the render step reads and writes of a moving transform (its local
// values, parent and kept version; its world matrix) lies in two of them.
class alignas(64) Transform final : public Component {
public:
    Vec3 position() const;
    void SetPosition(const Vec3& p);
    Vec3 localPosition() const { return localPosition_; }
    // Setting a value a transform already has changes nothing (its kept world matrix stands).
    void SetLocalPosition(const Vec3& p) {
        if (SameBits(p, localPosition_)) return;
        localPosition_ = p;
        Moved();
    }
    Quat rotation() const;
    void SetRotation(const Quat& q);
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q) {
        const Quat n = glm::normalize(q);
        if (SameBits(n, localRotation_)) return;
        localRotation_ = n;
        Moved();
    }
    Vec3 eulerAngles() const { return EulerAngles(rotation()); }        // each in [0, 360)
    void SetEulerAngles(const Vec3& e) { SetRotation(Euler(e)); }
    Vec3 localEulerAngles() const { return EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(Euler(e)); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s) {
        if (SameBits(s, localScale_)) return;
        localScale_ = s;
        Moved();
    }
    Vec3 lossyScale() const;  // world scale, read-only (exact without rotated non-uniform parents)

    Vec3 right() const { return rotation() * Vectors::kRight; }
    Vec3 up() const { return rotation() * Vectors::kUp; }
    Vec3 forward() const { return rotation() * Vectors::kForward; }

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }

    void Translate(const Vec3& delta, Space space = Space::Self);
    void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void Rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    void LookAt(const Vec3& worldPoint, const Vec3& up = Vectors::kUp);
    void LookAt(const Transform& target, const Vec3& up = Vectors::kUp) { LookAt(target.position(), up); }

    Transform* parent() const { return parent_; }
    // worldPositionStays: keep the world position, rotation and scale (else keep the local values).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return int(children_.size()); }
    Transform& GetChild(int index) const { return *children_.at(size_t(index)); }
    Transform* Find(const std::string& childName) const;  // a direct child by name, or a path "a/b"
    bool IsChildOf(const Transform& ancestor) const;       // true for itself too
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // For the render step's cache of world matrices: the version of the matrix it keeps for this
    // transform while that was worked out from the local values and the parent as they are now; 0 when
    // there is none. A change of this transform's local values or parent clears it here and in every
    // descendant (so a kept transform has kept parents). A new transform starts with none.
    uint64_t keptWorldMatrix() const { return keptWorldMatrix_; }
    void KeepWorldMatrix(uint64_t version) const;
    // The same by the transform's handle slot (0 for a slot without a live transform), from a table of
    // its own: what keeps a transform's slot can tell whether its matrix stands without touching it.
    static uint64_t KeptWorldMatrixAt(uint32_t slot) {
        const std::vector<uint64_t>& kept = KeptBySlot();
        return slot < kept.size() ? kept[slot] : 0;
    }

    // The world matrix the render step keeps for this transform while keptWorldMatrix() is not 0: its
    // columns (the last row is 0, 0, 0, 1) and the largest stretch of its axes.
    struct WorldMatrix {
        Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1}, t{0, 0, 0};
        float growth = 1;
    };
    WorldMatrix& worldMatrix() const { return worldMatrix_; }

    Transform() = default;
    ~Transform() override;

private:
    friend class SceneObject;
    friend class Engine;
    void DetachFromParent();
    // Forgets the kept matrix of this transform and its subtree. Cheap when nothing below was kept since
    // the last change (a part moved again in the same frame stops at itself).
    void Moved() {
        if (keptWorldMatrix_ != 0) ForgetWorldMatrix();
    }
    void ForgetWorldMatrix();
    static std::vector<uint64_t>& KeptBySlot();

    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    mutable uint64_t keptWorldMatrix_ = 0;
    uint32_t slot_ = handle().index;  // this transform's handle slot, read with the values above
    alignas(64) mutable WorldMatrix worldMatrix_;
    std::vector<Transform*> children_;
};

}  // namespace engine
