#pragma once
// The meshes a frame can refer to by MeshId: the standard shapes under fixed ids, plus meshes the game
// builds itself (a road strip, a merged prop). CPU data only; the renderer uploads a mesh the first time
// it is drawn and again whenever its revision changes. Ids are never reused, so a stale id finds nothing
// instead of someone else's mesh.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/Meshes.h"
#include "platform/graphics/RenderFrame.h"

namespace engine {

class MeshLibrary {
public:
    // The standard shapes, always present (default tessellations of Meshes.h).
    static constexpr MeshId kBox = 1;
    static constexpr MeshId kSphere = 2;
    static constexpr MeshId kCylinder = 3;
    static constexpr MeshId kCapsule = 4;
    static constexpr MeshId kCone = 5;
    static constexpr MeshId kPlane = 6;
    static constexpr MeshId kWedge = 7;
    static constexpr MeshId kTorus = 8;
    static constexpr MeshId kFirstUserMesh = 9;

    MeshLibrary();

    // Adds a mesh and returns its id, or 0 (with a warning naming the mesh) when the data is malformed:
    // empty, normals or uvs not one per position, an index count not a multiple of three, or an index
    // out of range.
    MeshId Add(MeshData data, std::string_view name = {});
    // Swaps in new data for a user mesh (the road strip rebuilt for a new level); the id stays. False
    // (and the old data kept) for a built-in or unknown id or malformed data.
    bool Replace(MeshId id, MeshData data);
    bool Remove(MeshId id);  // user meshes only

    // A simpler stand-in drawn when the mesh covers fewer than `belowPixels` pixels of radius on screen
    // (a tyre's tread blocks, a bevel: detail that is lost at that size anyway). Replaces an earlier one;
    // distant 0 removes it. The stand-in may have a stand-in of its own for smaller sizes still (at most
    // kMaxForms deep). False for an unknown id, a distant mesh that is unknown or the mesh itself.
    bool SetDistantForm(MeshId id, MeshId distant, float belowPixels);
    // Not drawn at all below `pixels` of radius on screen (a rider's eyes: under a pixel by then); 0
    // draws it at every size. Checked before the distant forms. False for an unknown id.
    bool SetHiddenBelow(MeshId id, float pixels);
    static constexpr int kMaxForms = 4;
    // What to draw for `id` at a screen radius of `pixels`: 0 when it is hidden at that size, else the
    // smallest of its distant forms meant for that size, else id itself.
    MeshId FormAt(MeshId id, float pixels) const {
        if (id >= entries_.size()) return id;
        if (pixels < entries_[id].hiddenBelowPixels) return 0;
        for (int depth = 0; depth < kMaxForms; ++depth) {
            const Entry& entry = entries_[id];
            if (!entry.distant || pixels >= entry.distantBelowPixels || !entries_[entry.distant].live) break;
            id = entry.distant;
        }
        return id;
    }

    const MeshData* Find(MeshId id) const;       // nullptr for 0, unknown or removed ids
    MeshBounds Bounds(MeshId id) const;          // all zero when not found
    float BoundingRadius(MeshId id) const;       // from the bounds' centre, 0 when not found
    uint32_t Revision(MeshId id) const;          // changes on Replace; 0 when not found
    std::string_view Name(MeshId id) const;
    uint64_t ChangeCount() const { return changeCount_; }  // grows on every Replace and Remove
    MeshId IdLimit() const { return MeshId(entries_.size()); }  // every id ever handed out is below this

    static std::string_view Validate(const MeshData& data);  // empty when fine, else what is wrong

private:
    struct Entry {
        MeshData data;
        MeshBounds bounds;
        float radius = 0;
        uint32_t revision = 0;
        std::string name;
        MeshId distant = 0;
        float distantBelowPixels = 0;
        float hiddenBelowPixels = 0;
        bool live = false;
    };
    const Entry* Get(MeshId id) const;
    void Store(Entry& entry, MeshData data);

    std::vector<Entry> entries_;  // index = id; entry 0 is "no mesh"
    uint32_t nextRevision_ = 1;
    uint64_t changeCount_ = 0;
};

}  // namespace engine
