#pragma once
// The mesh library of the running game: the standard shapes plus what the scene builds (road strips,
// merged props). Scene code adds meshes here; the renderer draws from it.
#include "platform/graphics/MeshLibrary.h"

namespace engine {

MeshLibrary& SharedMeshes();

}  // namespace engine
