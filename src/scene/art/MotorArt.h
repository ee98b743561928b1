#pragma once
// The motorbikes. Each style is a chunky toy bike about two units long, built along +z with its wheels on
// the ground (y = 0), and split into the parts the Bike component moves:
//
//   root
//   ├── Body                 bodyHolder: rolls about its local z to lean; pivots on the ground line
//   │   ├── paint, frame, engine, seat, lamps ...
//   │   ├── WheelFront       spins about its local +x (positive degrees roll forward); tyre + rim
//   │   ├── WheelRear
//   │   ├── Steering         steeringHolder: turns about its local y, which is raked back like a fork
//   │   │   └── Bars         handlebar, grips, head lamp, dash
//   │   ├── Exhaust          engineSmoke: exhaust smoke blowing backwards
//   │   └── charcterPos      seat point: a rider's root (its feet) goes here
//   └── SkidMarks            engineSkideMarks: a dark ribbon at the rear wheel, emitting off
//
// Every mesh is built once per style and shared; the paint parts share the style's default paint
// material until PaintMotor gives them another.
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/SceneObject.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/ParticleSystem.h"
#include "platform/rendering/Trail.h"

namespace scene::art {

enum class MotorStyle : uint8_t {
    Sport,    // red racer: full fairing, windscreen, high tail, clip-on bars
    Chopper,  // orange: long raked fork, skinny front and fat rear wheel, teardrop tank, sissy bar
    Dirt,     // lime: tall, knobby tyres, high beak fender, number plate, high pipe
    Scooter,  // pink: small wheels, leg shield, round body, mirrors, round head lamp
    Cruiser,  // blue: long and low, batwing fairing, saddlebags, chrome everywhere
};
inline constexpr int kMotorStyleCount = 5;
const char* MotorStyleName(MotorStyle style);

// What the Bike component and the scene need of a built bike. All handles point into the built
// hierarchy and read as empty once it is destroyed.
struct MotorParts {
    engine::Ref<engine::Transform> bodyHolder;       // leans: roll about local z
    engine::Ref<engine::Transform> steeringHolder;   // turns: about local y
    engine::Ref<engine::Transform> charcterPos;      // the rider's seat point, a child of bodyHolder
    std::vector<engine::Ref<engine::Transform>> wheels;  // front, then rear; children of bodyHolder
    engine::Ref<engine::ParticleSystem> engineSmoke;     // plays on awake, world space
    engine::Ref<engine::Trail> engineSkideMarks;         // emitting off
    std::vector<engine::Ref<engine::MeshRenderer>> paintRenderers;  // the parts the bike colour repaints
    engine::Color defaultPaint{1, 1, 1, 1};          // the style's own colour
    float wheelRadius = 0.35f;                       // of the rear wheel, world units
};

MotorParts BuildMotor(engine::SceneObject& root, MotorStyle style);

// A bike waiting on the track: the same model, plus a bobbing arrow above it and a pulsing ring on the
// ground around it. Hide `marker` when the bike joins the gang.
struct CollectableMotorParts {
    MotorParts motor;
    engine::Ref<engine::SceneObject> marker;
};
CollectableMotorParts BuildCollectableMotor(engine::SceneObject& root, MotorStyle style);

// Repaints every paint part of a built bike with `paint` (shared: the whole gang can use one material).
void PaintMotor(const MotorParts& parts, engine::SharedMaterial paint);

// The selectable bike colours, in the order of the game's colour classes: gray, red, blue, green, pink,
// yellow. An index outside that range gives gray.
inline constexpr int kBikeColorCount = 6;
engine::Color BikeColor(int index);
engine::SharedMaterial BikeColorMaterial(int index);

}  // namespace scene::art
