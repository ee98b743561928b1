/*
 * Lights join one shared list as they are constructed, and main() searches it for the sun.
 */
#include "platform/rendering/Light.h"

#include "platform/Transform.h"

namespace engine {

namespace {

RefList<Light>& Lights() {
    static RefList<Light> lights;
    return lights;
}

}  // namespace

Light::Light() { Lights().Add(this); }

Vec3 Light::direction() const { return transform().forward(); }

Light* Light::main() {
    Light* found = nullptr;
    Lights().ForEach([&](Light& l) {
        // Once found is set, later lights are passed over.
        if (!found && l.isActiveAndEnabled()) found = &l;
    });
    return found;
}

}  // namespace engine
