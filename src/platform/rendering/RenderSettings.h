#pragma once
// The look of the world around the scene: the gradient sky, linear fog, hemisphere ambient light and the
// light used when the scene has no Light. Level code changes these per level (a new sky and fog colour every
// few levels); a scene builder should set them, since they outlive scene loads. Reset() restores the
// defaults (tests start from there).
#include "platform/Math.h"
#include "platform/graphics/RenderFrame.h"

namespace engine {

// A gradient sky: the colour straight up, at the horizon and straight down.
struct Skybox {
    Color top{0.30f, 0.55f, 0.92f, 1};
    Color horizon{0.80f, 0.90f, 1.0f, 1};
    Color bottom{0.70f, 0.78f, 0.85f, 1};
    bool operator==(const Skybox&) const = default;
};

class RenderSettings {
public:
    static inline bool skyEnabled = true;        // off: the camera's background colour instead
    static inline Skybox skybox;
    static inline bool fog = true;
    static inline Color fogColor{0.75f, 0.85f, 0.95f, 1};
    static inline float fogStartDistance = 60;   // world units from the camera
    static inline float fogEndDistance = 220;    // fully fogged from here on
    static inline Color ambientSkyColor{0.62f, 0.70f, 0.82f, 1};     // ambient from above ...
    static inline Color ambientGroundColor{0.36f, 0.33f, 0.30f, 1};  // ... and from below
    // The light when no Light component is active.
    static inline Vec3 lightDirection{-0.3f, -1.0f, 0.5f};  // the way the light travels
    static inline Color lightColor{1, 0.97f, 0.92f, 1};
    static inline float lightIntensity = 1;

    static void Reset();
    // These settings with the first active Light (if any) in place of the default light.
    static RenderEnvironment ToEnvironment();
};

}  // namespace engine
