/*
 * Sets a random mesh once at start; an empty list keeps the mesh already there.
 */
#include "scenery/RandomMesh.h"

#include "platform/rendering/MeshRenderer.h"
#include "scenery/RandomVariant.h"

void RandomMesh::Start() {
    engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>();
    if (const engine::MeshId* mesh = PickRandomVariant(meshes); mesh && renderer) renderer->SetMesh(*mesh);
}
