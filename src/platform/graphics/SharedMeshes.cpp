/*
 * Hands out one mesh library for the whole process, constructed on the first call.
 */
#include "platform/graphics/SharedMeshes.h"

namespace engine {

MeshLibrary& SharedMeshes() {
    static MeshLibrary library;
    return library;
}

}  // namespace engine
