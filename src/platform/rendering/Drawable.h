#pragma once
// The base of every component that shows something in the 3D world (mesh renderers, sprites, particles,
// trails, world text). Each one is listed from its creation on; once per frame the render step asks every
// active and enabled one to append its draws to the frame being built.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/graphics/RenderFrame.h"

namespace engine {

class Transform;

// A drawable's bounding sphere in world units as last worked out, so that an unmoved drawable does not
// work it out again. version 0: never worked out (reset it when the sphere in the drawable's own space
// changes).
struct WorldSphere {
    uint64_t version = 0;
    Vec3 center{0, 0, 0};
    float radius = 0;
};

// The frame being built, with storage that survives from frame to frame (a trail's points).
class DrawList {
public:
    // Takes the view from frame.camera, frame.widthPixels and frame.heightPixels as they are now.
    explicit DrawList(RenderFrame& target);

    RenderFrame& frame;

    // An empty strip at the end of frame.trails, reusing last frame's point storage, with room for `points`
    // (and for as many as any strip was asked for).
    TrailStrip& AddTrail(size_t points = 0);
    // Puts the strips that were not reused this frame aside, storage and all. The render step calls it last.
    void Finish();

    // The world matrix of `t`, equal to t.localToWorldMatrix(). Worked out again only when t's local
    // values or its parent's matrix changed since it was last worked out, in any list; a transform and
    // parents untouched since then cost one flag.
    Mat4 WorldMatrix(const Transform& t);
    // The same for a transform that keeps its matrix (keptWorldMatrix() is not 0), without a look at its
    // parents.
    static Mat4 KeptWorldMatrix(const Transform& t);
    // False when a sphere (world units) is surely outside the camera's view: behind it, past its far plane
    // (where the fog is complete) or off to a side. What this lets through the renderer culls exactly.
    bool MayBeVisible(const Vec3& center, float radius) const;
    // The same for a sphere in t's own space, worked out from t's parent's world matrix and t's local
    // values, without t's own world matrix: the parts of a model out of view cost no matrix of their own.
    bool MayBeVisibleIn(const Transform& t, const Vec3& localCenter, float localRadius);
    // The same, with the world sphere kept in `kept` while t's matrix stands (t's own matrix is worked out
    // on the way, so it suits drawables that go on to use it).
    bool MayBeVisibleIn(const Transform& t, const Vec3& localCenter, float localRadius, WorldSphere& kept);

private:
    friend class DrawableTable;
    // MayBeVisible, inline for the walk, which tests most of the scene.
    bool InView(const Vec3& center, float radius) const {
        const Vec3 offset = center - eye_;
        const float depth = glm::dot(offset, forward_);
        if (depth < -radius || depth > far_ + radius) return false;
        if (std::fabs(glm::dot(offset, right_)) > depth * tanX_ + radius * secX_) return false;
        return std::fabs(glm::dot(offset, up_)) <= depth * tanY_ + radius * secY_;
    }

    size_t trailsUsed_ = 0;
    Vec3 eye_, right_, up_, forward_;
    float far_, tanX_, tanY_, secX_, secY_;
};

class Drawable;

// Every drawable in creation order, with what the render step's walk reads first, side by side: whether it
// is live (enabled, its object active in the hierarchy) and the world sphere it was last found out of view
// with. A drawable that is off, or whose sphere still stands and is out of view, is passed over without
// being touched; in a ride most of the scene is one or the other.
class DrawableTable {
public:
    // Calls fn(Drawable&) for each drawable there is, live or not, in creation order.
    template <typename Fn>
    void ForEach(Fn&& fn) {
        for (const Entry& e : entries_)
            if (e.drawable) fn(*e.drawable);
    }
    size_t size() const { return entries_.size(); }  // destroyed drawables included until the table compacts

    // Asks every live drawable to gather into `list`, in creation order, but for those surely out of view.
    void Gather(DrawList& list);
    // Every kept sphere is forgotten (what they were worked out from has changed for all of them).
    void ForgetSpheres() { ++sphereEpoch_; }

private:
    friend class Drawable;
    struct Entry {
        Drawable* drawable = nullptr;  // nullptr: destroyed
        uint32_t transformSlot = 0;    // the handle slot of its transform, once attached
        uint32_t sphereEpoch = 0;      // the sphere stands only in the epoch it was kept in
        bool live = false;
        WorldSphere sphere;            // version 0: none kept
    };
    void Add(Drawable& d);
    void Remove(uint32_t index);
    void Compact();

    std::vector<Entry> entries_;
    size_t dead_ = 0;
    uint32_t sphereEpoch_ = 1;
    bool walking_ = false;
};

class Drawable : public Component {
public:
    Drawable();
    ~Drawable() override;

    // Appends this frame's draws. Called only while the component is active and enabled.
    virtual void Gather(DrawList& list) = 0;

    static DrawableTable& All();

    // The object's transform, as Component::transform() (kept here, a step nearer: the walk reaches every
    // drawable it asks to gather through it). Known once attached.
    Transform& transform() const { return *transform_; }

protected:
    // From this gather on, this drawable shows nothing while `sphere` (world units, kept for its
    // transform's matrix as DrawList::MayBeVisibleIn keeps it) is out of view and the transform keeps that
    // matrix: the walk tests the sphere itself and does not call Gather. Call it on every gather whose
    // draws the sphere wholly holds; ForgetSphere when anything but the matrix changes what it shows.
    void KeepSphere(const WorldSphere& sphere);
    void ForgetSphere();
    // The handle slot of this drawable's transform (for Transform::KeptWorldMatrixAt), known once attached.
    uint32_t transformSlot() const { return transformSlot_; }

private:
    void LiveChanged() final;
    friend class DrawableTable;
    uint32_t index_ = 0;  // in the table
    uint32_t transformSlot_ = 0;
    Transform* transform_ = nullptr;
};

}  // namespace engine
