/*
 * Converts between the static look settings and the RenderEnvironment value that a frame carries,
 * in both directions: Reset reads a default one, ToEnvironment fills a new one.
 */
#include "platform/rendering/RenderSettings.h"

#include "platform/rendering/Light.h"

namespace engine {

void RenderSettings::Reset() {
    // The defaults come from RenderEnvironment, and the sky colours from Skybox, so a new default
    // must be changed there as well as in this class's own initialisers.
    RenderEnvironment defaults;
    skyEnabled = defaults.skyEnabled;
    skybox = Skybox{};
    fog = defaults.fogEnabled;
    fogColor = defaults.fogColor;
    fogStartDistance = defaults.fogStart;
    fogEndDistance = defaults.fogEnd;
    ambientSkyColor = defaults.ambientSky;
    ambientGroundColor = defaults.ambientGround;
    lightDirection = defaults.lightDirection;
    lightColor = defaults.lightColor;
    lightIntensity = defaults.lightIntensity;
}

RenderEnvironment RenderSettings::ToEnvironment() {
    RenderEnvironment e;
    e.skyEnabled = skyEnabled;
    e.skyTop = skybox.top;
    e.skyHorizon = skybox.horizon;
    e.skyBottom = skybox.bottom;
    e.fogEnabled = fog;
    e.fogColor = fogColor;
    e.fogStart = fogStartDistance;
    e.fogEnd = fogEndDistance;
    e.ambientSky = ambientSkyColor;
    e.ambientGround = ambientGroundColor;
    // An active Light replaces direction, colour and intensity together, so its values never mix
    // with the fallback light's.
    if (const Light* sun = Light::main()) {
        e.lightDirection = sun->direction();
        e.lightColor = sun->color;
        e.lightIntensity = sun->intensity;
    } else {
        e.lightDirection = lightDirection;
        e.lightColor = lightColor;
        e.lightIntensity = lightIntensity;
    }
    return e;
}

}  // namespace engine
