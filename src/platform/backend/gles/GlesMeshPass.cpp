/*
 * Draws mesh instances in batches without GL instancing: a mesh's buffers hold several copies of
 * it, each vertex tagged with its copy number, and one ordinary draw of n copies shows n instances
 * whose data lies in a uniform block. Init comes first. For each view, Prepare then culls and
 * sorts the instances, uploads meshes that changed, forms the batches and sends the instance data.
 * DrawOpaque and DrawTransparent afterwards submit the two parts of that batch list. items_,
 * staging_ and batches_ are overwritten by the next Prepare, so a view has to be drawn before
 * another is prepared.
 */
#include "platform/backend/gles/GlesMeshPass.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "platform/backend/gles/GlesShaders.h"

namespace engine {
namespace {

constexpr GLuint kCopyLocation = 3;                   // aCopy
constexpr GLsizei kVertexStride = 9 * sizeof(float);  // position, normal, uv, copy
constexpr GLuint kInstanceBlockBinding = 0;
// Four for the matrix and one each for colour, emission and uv transform. FormBatches must fill
// InstanceData in the layout the shaders' block expects.
constexpr int kInstanceVectors = 7;  // vec4s an instance in the block
constexpr GLsizeiptr kInstanceBlockBytes = GLsizeiptr(GlesMeshPass::kMaxBatch) * kInstanceVectors * 16;
// Copies of a mesh are kept to about this many vertices (a box's 24 take the whole batch, a 500-vertex
// mesh 16 a draw): the copies cost memory, and a mesh that big is rarely seen in crowds.
constexpr GLsizei kCopyVertices = 8192;

void Copy4(float* out, const Vec4& v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
    out[3] = v.w;
}

}  // namespace

// Needs the GL context to be current. Entries that were never uploaded or were released have no
// objects and are passed over.
GlesMeshPass::~GlesMeshPass() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    for (GpuMesh& gpu : gpuMeshes_) {
        if (gpu.vertexArray) glDeleteVertexArrays(1, &gpu.vertexArray);
        if (gpu.vertexBuffer) glDeleteBuffers(1, &gpu.vertexBuffer);
        if (gpu.indexBuffer) glDeleteBuffers(1, &gpu.indexBuffer);
    }
}

namespace {
struct Variant {
    const char* name;
    const char* defines;
};
// The shader's batch size has to be spelled out in the text, as a constant cannot be pasted into a
// string literal. The assertion below stops the build if the two numbers drift apart.
#define ENGINE_MAX_BATCH "#define MAX_BATCH 128\n"
constexpr Variant kPlain{"mesh", ENGINE_MAX_BATCH}, kTextured{"textured mesh", ENGINE_MAX_BATCH "#define TEXTURED\n"};
#undef ENGINE_MAX_BATCH
static_assert(GlesMeshPass::kMaxBatch == 128, "the shaders' MAX_BATCH");
}  // namespace

// Uses the same sources and defines as Init, so that the prepared programs are the ones built
// later.
void GlesMeshPass::PrepareShaders() {
    for (const Variant& v : {kPlain, kTextured}) GlesProgram::Prepare(GlesShaders::kMeshVertex, GlesShaders::kMeshFragment, v.defines);
}

bool GlesMeshPass::Program::Build(const char* name, const char* defines) {
    if (!program.Build(name, GlesShaders::kMeshVertex, GlesShaders::kMeshFragment, defines)) return false;
    uViewProjection = program.Uniform("uViewProjection");
    uToLight = program.Uniform("uToLight");
    uLightColor = program.Uniform("uLightColor");
    uAmbientSky = program.Uniform("uAmbientSky");
    uAmbientGround = program.Uniform("uAmbientGround");
    uUnlit = program.Uniform("uUnlit");
    uTexture = program.Uniform("uTexture");
    uSingleChannel = program.Uniform("uSingleChannel");
    uFogColor = program.Uniform("uFogColor");
    uFogPlane = program.Uniform("uFogPlane");
    uOpaque = program.Uniform("uOpaque");
    const GLuint block = glGetUniformBlockIndex(program.Handle(), "Instances");
    // Without the block the program could not get at its instances, so this counts as a failed
    // build.
    if (block == GL_INVALID_INDEX) return false;
    // The binding is kept by the program, so it is set once here; DrawRange then changes just the
    // buffer range behind it.
    glUniformBlockBinding(program.Handle(), block, kInstanceBlockBinding);
    return true;
}

// Leaves this program in use, since glUniform calls write to the current one. `opaque` is the same
// for a whole DrawRange and so is sent here rather than per batch.
void GlesMeshPass::Program::SetView(const GlesView& view, bool opaque) const {
    program.Use();
    glUniformMatrix4fv(uViewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(uToLight, 1, glm::value_ptr(view.toLight));
    glUniform3fv(uLightColor, 1, glm::value_ptr(view.lightColor));
    glUniform3fv(uAmbientSky, 1, glm::value_ptr(view.ambientSky));
    glUniform3fv(uAmbientGround, 1, glm::value_ptr(view.ambientGround));
    glUniform3fv(uFogColor, 1, glm::value_ptr(view.fogColor));
    glUniform4fv(uFogPlane, 1, glm::value_ptr(view.fogPlane));
    glUniform1f(uOpaque, opaque ? 1.0f : 0.0f);
    if (uTexture >= 0) glUniform1i(uTexture, 0);
}

// Keeps a pointer to the library, which has to outlive this pass. Taking the change count now
// spares the first Prepare a needless search for stale meshes.
bool GlesMeshPass::Init(const MeshLibrary& library) {
    library_ = &library;
    libraryChanges_ = library.ChangeCount();
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &blockAlignment_);
    // FormBatches divides by this value, so it must not be zero; 16 is also the size of a vec4.
    blockAlignment_ = std::max<GLint>(blockAlignment_, 16);
    glGenBuffers(1, &instanceBuffer_);
    return plain_.Build(kPlain.name, kPlain.defines) && textured_.Build(kTextured.name, kTextured.defines);
}

// The result stays between 1 and kMaxBatch: 100 vertices allow 81 copies, while 10000 vertices
// would give 0 and are raised to 1. An empty mesh counts as one vertex to avoid dividing by zero.
int GlesMeshPass::CopiesFor(GLsizei vertexCount) const {
    return std::clamp(int(kCopyVertices / std::max<GLsizei>(vertexCount, 1)), 1, kMaxBatch);
}

// Fills a mesh's buffers with `copies` copies, creating the GL objects the first time. Used both
// for new or changed data and to grow the number of copies. The normals and uvs must be at least
// as many as the positions, as they are read by the same index.
void GlesMeshPass::Upload(GpuMesh& gpu, const MeshData& data, uint32_t revision, int copies) {
    if (!gpu.vertexArray) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
        glBindVertexArray(gpu.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kVertexStride, reinterpret_cast<const void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kVertexStride, reinterpret_cast<const void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kVertexStride, reinterpret_cast<const void*>(6 * sizeof(float)));
        glEnableVertexAttribArray(kCopyLocation);
        glVertexAttribPointer(kCopyLocation, 1, GL_FLOAT, GL_FALSE, kVertexStride,
                              reinterpret_cast<const void*>(8 * sizeof(float)));
        // The vertex array remembers this binding. That is why the index uploads below need no
        // bind of their own, and why the array has to stay bound until they are done.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    } else {
        glBindVertexArray(gpu.vertexArray);
    }

    const size_t vertices = data.positions.size();
    copies = std::min(copies, CopiesFor(GLsizei(vertices)));  // a mesh replaced by a bigger one keeps to its budget
    vertexScratch_.clear();
    vertexScratch_.reserve(vertices * size_t(copies) * 9);
    for (int copy = 0; copy < copies; ++copy) {
        for (size_t i = 0; i < vertices; ++i) {
            const Vec3& p = data.positions[i];
            const Vec3& n = data.normals[i];
            const Vec2& uv = data.uvs[i];
            vertexScratch_.insert(vertexScratch_.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, float(copy)});
        }
    }
    // Needed for a mesh that already had its buffers, because the array buffer binding is not part
    // of the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexScratch_.size() * sizeof(float)), vertexScratch_.data(),
                 GL_STATIC_DRAW);
    indexScratch_.clear();
    // Shifts the indices of each copy to its own vertices: in copy 2 of a 24-vertex mesh, index 5
    // becomes 53. The copies lie one after another, so a draw can take any number of them from the
    // start.
    for (int copy = 0; copy < copies; ++copy)
        for (uint32_t index : data.indices) indexScratch_.push_back(index + uint32_t(size_t(copy) * vertices));
    // Most meshes fit 16-bit indices, which halve the index memory.
    if (vertices * size_t(copies) <= 65535) {
        // The highest index is one less than the vertex total, so it fits. Several copies together
        // stay within kCopyVertices, which means that 32-bit indices arise just for a single mesh
        // of more than 65535 vertices.
        shortIndexScratch_.assign(indexScratch_.begin(), indexScratch_.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(shortIndexScratch_.size() * sizeof(uint16_t)),
                     shortIndexScratch_.data(), GL_STATIC_DRAW);
        gpu.indexType = GL_UNSIGNED_SHORT;
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexScratch_.size() * sizeof(uint32_t)),
                     indexScratch_.data(), GL_STATIC_DRAW);
        gpu.indexType = GL_UNSIGNED_INT;
    }
    glBindVertexArray(0);
    // Counts for one copy; DrawRange and GpuBytes multiply them.
    gpu.indexCount = GLsizei(data.indices.size());
    gpu.vertexCount = GLsizei(vertices);
    gpu.copies = copies;
    gpu.revision = revision;
}

// Gives the GPU side of a mesh, uploading it if it is new or has changed, or null when the library
// has no such mesh. The pointer is good until the next call, which may resize gpuMeshes_ and move
// the entries; Prepare is done with it before it resolves a distant form.
const GlesMeshPass::GpuMesh* GlesMeshPass::Resolve(MeshId id) {
    uint32_t revision = library_->Revision(id);
    if (revision == 0) return nullptr;
    if (id >= gpuMeshes_.size()) gpuMeshes_.resize(std::max<size_t>(library_->IdLimit(), size_t(id) + 1));
    GpuMesh& gpu = gpuMeshes_[id];
    if (gpu.revision != revision) {
        // As many copies as before, so that a mesh replaced while it is drawn in crowds is not grown
        // again copy by copy.
        Upload(gpu, *library_->Find(id), revision, std::max(gpu.copies, 1));
        // The bounds are copied along with the upload, so they belong to the same revision as the
        // buffers.
        MeshBounds bounds = library_->Bounds(id);
        gpu.boundsCenter = bounds.Center();
        gpu.boundsRadius = library_->BoundingRadius(id);
    }
    return &gpu;
}

// After a mesh was replaced or removed: drop GPU copies whose data is gone, so that removed road strips
// of earlier levels do not pile up. Replaced ones are uploaded again when next drawn.
void GlesMeshPass::ReleaseStale() {
    for (size_t id = 0; id < gpuMeshes_.size(); ++id) {
        GpuMesh& gpu = gpuMeshes_[id];
        if (gpu.vertexArray && library_->Revision(MeshId(id)) == 0) {
            glDeleteVertexArrays(1, &gpu.vertexArray);
            glDeleteBuffers(1, &gpu.vertexBuffer);
            glDeleteBuffers(1, &gpu.indexBuffer);
            // Clears the whole entry, so that a mesh that later takes this id gets new GL objects
            // and starts again from one copy.
            gpu = GpuMesh{};
        }
    }
}

// Makes one view ready to draw. The order matters: the stale meshes go first, the sort decides
// which instances can share a batch, and the upload waits until both ranges of batches are in
// staging_.
void GlesMeshPass::Prepare(const GlesView& view, const std::vector<MeshInstance>& meshes, RenderStats& stats) {
    if (library_->ChangeCount() != libraryChanges_) {
        libraryChanges_ = library_->ChangeCount();
        ReleaseStale();
    }
    items_.clear();
    seeThrough_.clear();
    for (size_t i = 0; i < meshes.size(); ++i) {
        const MeshInstance& instance = meshes[i];
        if (instance.color.a <= 0) continue;
        const GpuMesh* gpu = Resolve(instance.mesh);
        if (!gpu) continue;
        const Mat4& m = instance.model;
        // The centre moves with the full matrix, while the radius grows by the longest axis. With
        // axes scaled by 1, 3 and 2 the factor is 3, so the sphere still encloses an unevenly
        // stretched mesh.
        Vec3 center = Vec3(m * Vec4(gpu->boundsCenter, 1));
        float scale = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
        float radius = gpu->boundsRadius * scale;
        if (!view.SphereVisible(center, radius)) {
            ++stats.culledInstances;
            continue;
        }
        float depth = glm::dot(center - view.cameraPosition, view.cameraForward);
        // Small on screen: the mesh's distant form, when it has one, or nothing when it is hidden that small.
        const float pixels = radius * view.pixelsPerUnit / std::max(depth, 1e-3f);
        MeshId mesh = library_->FormAt(instance.mesh, pixels);
        if (mesh == 0) {
            ++stats.culledInstances;
            continue;
        }
        // Resolving the distant form also uploads it, which FormBatches relies on when it reads
        // gpuMeshes_ directly. If the library lacks that form, the full mesh is drawn, which was
        // resolved above.
        if (mesh != instance.mesh && !Resolve(mesh)) mesh = instance.mesh;
        // The index leads FormBatches back to the instance and breaks ties in the sorts.
        Item item{mesh, instance.texture, instance.unlit, depth, uint32_t(i)};
        (instance.color.a >= 1 ? items_ : seeThrough_).push_back(item);
        if (drawInParts_ && instance.color.a >= 1) {
            // Records the largest size on screen of any opaque instance of this mesh, for the sort
            // below. New entries start at 0.
            if (mesh >= meshPixels_.size()) meshPixels_.resize(std::max<size_t>(library_->IdLimit(), size_t(mesh) + 1), 0.0f);
            meshPixels_[mesh] = std::max(meshPixels_[mesh], pixels);
        }
    }
    // Opaque instances grouped for instancing (submission order kept inside a group); see-through ones
    // after them, back to front so that they blend over each other correctly.
    // Drawn in parts, a mesh's group goes by the size of its largest instance, largest first.
    std::sort(items_.begin(), items_.end(), [this](const Item& a, const Item& b) {
        // Compared just between different meshes, and equal sizes fall through to the id, so the
        // items of one mesh stay together. If mesh 7 reaches 300 pixels and mesh 2 reaches 40, the
        // whole of 7 comes first.
        if (a.mesh != b.mesh && drawInParts_ && meshPixels_[a.mesh] != meshPixels_[b.mesh])
            return meshPixels_[a.mesh] > meshPixels_[b.mesh];
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.texture != b.texture) return a.texture < b.texture;
        if (a.unlit != b.unlit) return a.unlit < b.unlit;
        return a.index < b.index;
    });
    std::sort(seeThrough_.begin(), seeThrough_.end(), [](const Item& a, const Item& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.index < b.index;
    });
    // Puts back to 0 the entries this view touched, which is cheaper than clearing the whole
    // table. It has to follow the sort, which reads them, and the next view depends on it.
    if (drawInParts_)
        for (const Item& item : items_) meshPixels_[item.mesh] = 0;
    // Taken before the see-through items are appended, so it marks the border between the two.
    opaqueCount_ = items_.size();
    items_.insert(items_.end(), seeThrough_.begin(), seeThrough_.end());

    batches_.clear();
    staging_.clear();
    // Two calls keep a batch from spanning opaque and see-through items, even where mesh, texture
    // and light agree. opaqueBatches_ records where the second kind begins.
    FormBatches(0, opaqueCount_, meshes);
    opaqueBatches_ = batches_.size();
    FormBatches(opaqueCount_, items_.size(), meshes);
    UploadInstances();
    stats.meshInstances += int(items_.size());
}

// Consecutive items of one mesh, texture and light are one group; a group is cut into batches of as many
// instances as its mesh has copies (grown, when the group is bigger, up to what its size allows).
void GlesMeshPass::FormBatches(size_t begin, size_t end, const std::vector<MeshInstance>& meshes) {
    size_t groupStart = begin;
    while (groupStart < end) {
        const Item& first = items_[groupStart];
        size_t groupEnd = groupStart + 1;
        while (groupEnd < end && items_[groupEnd].mesh == first.mesh && items_[groupEnd].texture == first.texture &&
               items_[groupEnd].unlit == first.unlit)
            ++groupEnd;
        GpuMesh& gpu = gpuMeshes_[first.mesh];
        const int most = CopiesFor(gpu.vertexCount);
        const int wanted = std::min(int(groupEnd - groupStart), most);
        // Doubling means that a slowly growing crowd does not cause an upload for each newcomer.
        // Five instances of a mesh with one copy grow it to 8. With 100 vertices and 70 wanted,
        // doubling reaches 128 and is cut to the 81 allowed.
        if (gpu.copies < wanted) {
            int copies = std::max(gpu.copies, 1);
            while (copies < wanted) copies *= 2;
            Upload(gpu, *library_->Find(first.mesh), gpu.revision, std::min(copies, most));
        }
        for (size_t start = groupStart; start < groupEnd;) {
            // A group of 300 with 128 copies becomes batches of 128, 128 and 44.
            const size_t count = std::min(groupEnd - start, size_t(gpu.copies));
            // Each batch's instances start on a boundary a uniform buffer range may be bound at.
            const size_t offset = (staging_.size() + size_t(blockAlignment_) - 1) / size_t(blockAlignment_) *
                                  size_t(blockAlignment_);
            // The resize covers the padding as well as the instances. At 112 bytes an instance and
            // an alignment of 256, three instances end at 336 and the next batch begins at 512.
            staging_.resize(offset + count * sizeof(InstanceData));
            for (size_t k = 0; k < count; ++k) {
                const MeshInstance& instance = meshes[items_[start + k].index];
                InstanceData data;
                std::memcpy(data.model, glm::value_ptr(instance.model), sizeof(data.model));
                Copy4(data.color, instance.color);
                Copy4(data.emission, instance.emission);
                // Offset in the first two components, scale in the last two.
                Copy4(data.uvTransform, Vec4(instance.textureOffset, instance.textureScale));
                std::memcpy(&staging_[offset + k * sizeof(InstanceData)], &data, sizeof(data));
            }
            batches_.push_back({first.mesh, first.texture, first.unlit, uint32_t(offset), uint32_t(count)});
            start += count;
        }
        groupStart = groupEnd;
    }
}

// All of the view's instances in one upload. A range bound to the block covers the whole block, so the
// buffer reaches a block's size past the last batch's start.
void GlesMeshPass::UploadInstances() {
    if (batches_.empty()) return;
    const GLsizeiptr size = std::max(GLsizeiptr(batches_.back().offset) + kInstanceBlockBytes, GLsizeiptr(staging_.size()));
    glBindBuffer(GL_UNIFORM_BUFFER, instanceBuffer_);
    // Asks for new storage each time, so that the driver need not wait for earlier draws that
    // still read the previous contents. The part past staging_ stays unwritten; it just has to
    // exist for the last range.
    glBufferData(GL_UNIFORM_BUFFER, size, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, GLsizeiptr(staging_.size()), staging_.data());
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
}

// Submits the batches from begin up to end, and sends state only where it differs from the batch
// before. The sort in Prepare makes such changes rare among opaque batches.
void GlesMeshPass::DrawRange(const GlesView& view, const GlesTextures& textures, size_t begin, size_t end,
                             bool opaque, RenderStats& stats) {
    if (begin >= end) return;
    // Both variants get this view's values once; batches then only switch between them.
    plain_.SetView(view, opaque);
    textured_.SetView(view, opaque);
    glActiveTexture(GL_TEXTURE0);
    const Program* current = nullptr;
    // Start values that no batch can have, so the first one sets everything it needs. Mesh 0
    // serves the same purpose below, since Prepare drops items whose mesh is 0.
    float boundUnlit = -1;
    TextureId boundTexture = ~TextureId(0);
    const bool inParts = opaque && drawInParts_;
    int partTriangles = 0, partLimit = kFirstPartTriangles;  // sent since the last flush, and when to flush
    MeshId boundMesh = 0;
    for (size_t b = begin; b < end; ++b) {
        const Batch& batch = batches_[b];
        const GpuMesh& gpu = gpuMeshes_[batch.mesh];
        const GlesTextures::Texture* texture = textures.Find(batch.texture);
        // A batch whose texture is not found is drawn by the untextured variant.
        const Program* program = texture ? &textured_ : &plain_;
        if (program != current) {
            current = program;
            program->program.Use();
            // Uniform values belong to a program, so what was sent to the other one does not count
            // after a switch.
            boundUnlit = -1;
            boundTexture = ~TextureId(0);
        }
        float unlit = batch.unlit ? 1.0f : 0.0f;
        if (unlit != boundUnlit) {
            boundUnlit = unlit;
            glUniform1f(program->uUnlit, unlit);
        }
        if (texture && batch.texture != boundTexture) {
            boundTexture = batch.texture;
            glUniform1f(program->uSingleChannel, texture->channels == 1 ? 1.0f : 0.0f);
            glBindTexture(GL_TEXTURE_2D, texture->handle);
        }
        if (batch.mesh != boundMesh) {
            boundMesh = batch.mesh;
            glBindVertexArray(gpu.vertexArray);
        }
        // Moves the block to this batch's instances; copy 0 then reads the first of them. The
        // offset is a multiple of the alignment GL demands here.
        glBindBufferRange(GL_UNIFORM_BUFFER, kInstanceBlockBinding, instanceBuffer_, GLintptr(batch.offset),
                          kInstanceBlockBytes);
        // Draws the first batch.count copies from the start of the index buffer: 5 boxes of 36
        // indices take 180.
        glDrawElements(GL_TRIANGLES, gpu.indexCount * GLsizei(batch.count), gpu.indexType, nullptr);
        ++stats.drawCalls;
        stats.triangles += gpu.indexCount / 3 * int(batch.count);
        partTriangles += gpu.indexCount / 3 * int(batch.count);
        // Hands the work so far to the GPU once enough triangles have gathered. The first part has
        // a limit of its own, and nothing is flushed after the last batch of the range.
        if (inParts && partTriangles >= partLimit && b + 1 < end) {
            glFlush();
            ++stats.flushes;
            partTriangles = 0;
            partLimit = kPartTriangles;
        }
    }
    glBindVertexArray(0);
}

// Adds up the mesh buffers from their counts; the instance buffer is not included. A box of 24
// vertices and 36 short indices in 8 copies takes 8 * (864 + 72) = 7488 bytes.
size_t GlesMeshPass::GpuBytes() const {
    size_t bytes = 0;
    for (const GpuMesh& gpu : gpuMeshes_) {
        if (!gpu.vertexArray) continue;
        const size_t copies = size_t(std::max(gpu.copies, 1));
        bytes += copies * (size_t(gpu.vertexCount) * size_t(kVertexStride) +
                           size_t(gpu.indexCount) * (gpu.indexType == GL_UNSIGNED_SHORT ? 2 : 4));
    }
    return bytes;
}

// Relies on the batches of the latest Prepare, which must have been given the same view.
void GlesMeshPass::DrawOpaque(const GlesView& view, const GlesTextures& textures, RenderStats& stats) {
    DrawRange(view, textures, 0, opaqueBatches_, true, stats);
}

// Takes the batches from the border on, which keep their back-to-front order; they are not split
// by flushes.
void GlesMeshPass::DrawTransparent(const GlesView& view, const GlesTextures& textures, RenderStats& stats) {
    DrawRange(view, textures, opaqueBatches_, batches_.size(), false, stats);
}

}  // namespace engine
