/*
 * Stores meshes in a list indexed by id, with slot 0 standing for no mesh. New data passes
 * Validate before Store derives its bounds, radius and revision, so a rejected mesh changes
 * nothing. Lookups go through Get, which gives null for an unknown or removed id, and the callers
 * turn that into an empty or zero answer. Slots are not reused, so an old id cannot come to mean
 * another mesh.
 */
#include "platform/graphics/MeshLibrary.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/Log.h"

namespace engine {

MeshLibrary::MeshLibrary() {
    entries_.resize(1);  // id 0: no mesh
    // The order fixes the built-in ids, from 1 for the box to 8 for the torus; inserting or moving
    // a line changes which shape an id means.
    Add(Meshes::Box(), "box");
    Add(Meshes::Sphere(), "sphere");
    Add(Meshes::Cylinder(), "cylinder");
    Add(Meshes::Capsule(), "capsule");
    Add(Meshes::Cone(), "cone");
    Add(Meshes::Plane(), "plane");
    Add(Meshes::Wedge(), "wedge");
    Add(Meshes::Torus(), "torus");
}

// Returns the reason for refusal, or an empty view when the data is usable. The reasons are string
// literals, so the views stay valid after the call.
std::string_view MeshLibrary::Validate(const MeshData& data) {
    if (data.positions.empty() || data.indices.empty()) return "it is empty";
    if (data.normals.size() != data.positions.size()) return "it needs one normal per position";
    if (data.uvs.size() != data.positions.size()) return "it needs one uv per position";
    if (data.indices.size() % 3 != 0) return "its index count is not a multiple of three";
    for (uint32_t index : data.indices)
        if (index >= data.positions.size()) return "an index is out of range";
    return {};
}

void MeshLibrary::Store(Entry& entry, MeshData data) {
    entry.bounds = Meshes::ComputeBounds(data);
    Vec3 center = entry.bounds.Center();
    // The radius is measured from the centre of the bounds, not the mesh's origin. Comparing
    // squared lengths leaves a single square root for the end: a 2 by 2 by 2 box reaches 3, giving
    // about 1.73.
    float radius2 = 0;
    for (const Vec3& p : data.positions) {
        Vec3 d = p - center;
        radius2 = std::max(radius2, glm::dot(d, d));
    }
    entry.radius = std::sqrt(radius2);
    entry.data = std::move(data);
    // The counter is shared by all meshes, so replaced data gets a number no earlier data had.
    entry.revision = nextRevision_++;
    entry.live = true;
}

MeshId MeshLibrary::Add(MeshData data, std::string_view name) {
    std::string_view problem = Validate(data);
    if (!problem.empty()) {
        Log::Warning("mesh '" + std::string(name) + "' not added: " + std::string(problem));
        return 0;
    }
    entries_.emplace_back();
    Entry& entry = entries_.back();
    entry.name = std::string(name);
    Store(entry, std::move(data));
    return MeshId(entries_.size() - 1);
}

bool MeshLibrary::Replace(MeshId id, MeshData data) {
    if (id < kFirstUserMesh || !Get(id)) return false;
    Entry& entry = entries_[id];
    std::string_view problem = Validate(data);
    if (!problem.empty()) {
        Log::Warning("mesh '" + entry.name + "' not replaced: " + std::string(problem));
        return false;
    }
    // Store leaves the name, distant form and hiding threshold alone, so they carry over to the
    // new data.
    Store(entry, std::move(data));
    ++changeCount_;
    return true;
}

bool MeshLibrary::Remove(MeshId id) {
    if (id < kFirstUserMesh || !Get(id)) return false;
    Entry& entry = entries_[id];
    // The slot is cleared in place, because erasing it would shift every later mesh to a different
    // id.
    entry = Entry{};
    ++changeCount_;
    return true;
}

const MeshLibrary::Entry* MeshLibrary::Get(MeshId id) const {
    // The range check must come before the entry is read.
    if (id == 0 || id >= entries_.size() || !entries_[id].live) return nullptr;
    return &entries_[id];
}

bool MeshLibrary::SetDistantForm(MeshId id, MeshId distant, float belowPixels) {
    // A distant id of 0 removes the distant form and resets its threshold; a mesh cannot be its
    // own.
    if (!Get(id) || (distant != 0 && (distant == id || !Get(distant)))) return false;
    entries_[id].distant = distant;
    entries_[id].distantBelowPixels = distant ? belowPixels : 0;
    return true;
}

bool MeshLibrary::SetHiddenBelow(MeshId id, float pixels) {
    if (!Get(id)) return false;
    entries_[id].hiddenBelowPixels = pixels;
    return true;
}

const MeshData* MeshLibrary::Find(MeshId id) const {
    const Entry* entry = Get(id);
    return entry ? &entry->data : nullptr;
}

MeshBounds MeshLibrary::Bounds(MeshId id) const {
    const Entry* entry = Get(id);
    return entry ? entry->bounds : MeshBounds{};
}

float MeshLibrary::BoundingRadius(MeshId id) const {
    const Entry* entry = Get(id);
    return entry ? entry->radius : 0;
}

uint32_t MeshLibrary::Revision(MeshId id) const {
    const Entry* entry = Get(id);
    return entry ? entry->revision : 0;
}

std::string_view MeshLibrary::Name(MeshId id) const {
    const Entry* entry = Get(id);
    // The view points into the entry's own string, so copy it if it must outlive the mesh.
    return entry ? std::string_view(entry->name) : std::string_view();
}

}  // namespace engine
