#pragma once
// One motorbike of the player's gang (also the default bike, the equipped motor, the bikes waiting on the
// track or at the gate, and the showroom's bikes). It carries one rider, leans its body and turns its
// handlebar while the gang steers (one blend step per call, driven every frame by PlayerController), and
// shows engine smoke, spinning wheels and a skid-mark trail.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/rendering/Material.h"

namespace engine {
class Collider;
class Transform;
class ParticleSystem;
class Trail;
}  // namespace engine

class Charcter_OnBike;
class PlayerController;
class Rotate;  // the wheel spinner of the world effect components

class Bike : public engine::Component {
public:
    // Scene-set parts.
    engine::Ref<engine::Transform> steeringHolder;  // handlebar; turns when steering
    engine::Ref<engine::Transform> bodyHolder;      // body; rolls when leaning
    engine::Ref<engine::Transform> charcterPos;     // the rider's seat (read by the home phase)
    bool stopSteeringRot = false;                   // the handlebar never turns
    std::vector<engine::Ref<Rotate>> wheelRotates;  // wheel spinners
    engine::Ref<Charcter_OnBike> charcter_OnBike;   // the rider

    float bodyTurnSpeed = 0.15f;                    // blend factor per call towards a lean pose (jittered at start)
    float bodyNormalSpeed = 0.07f;                  // blend factor per call back to rest (jittered at start)
    engine::Vec3 steeringAngle{0, 1, 0};            // Euler axis of the handlebar turn, times degrees
    engine::Vec3 bodyAngle{0, 0, 1};                // Euler axis of the body roll, times degrees
    engine::Vec2 steeringRotateRange{-35, 35};      // handlebar degrees: left lean (x), right lean (y)
    engine::Vec2 bodyRotateRange{-20, 20};          // body degrees: right lean (x), left lean (y)
    engine::Ref<engine::ParticleSystem> engineSmoke;
    engine::Ref<engine::Trail> engineSkideMarks;

    // Local poses of the parts, computed in the start step.
    engine::Quat rightBodyRot{1, 0, 0, 0};
    engine::Quat leftBodyRot{1, 0, 0, 0};
    engine::Quat rightSteeringRot{1, 0, 0, 0};
    engine::Quat leftSteeringRot{1, 0, 0, 0};
    engine::Quat startSteerRotation{1, 0, 0, 0};
    engine::Quat startBodyRotation{1, 0, 0, 0};

    engine::Ref<PlayerController> playerController;  // the gang; none while waiting on the track
    bool stopRotationControl = false;                // the rider has left: lean calls do nothing

    // Jitters the ranges and blend speeds (6 random draws, in field order) and records the poses.
    void Start() override;

    void GotoTwistRotation(bool isRight);  // one blend step towards the right or left lean pose
    void ReturnNormalRotation();           // one blend step towards the rest pose
    void SetSkidMarkState(bool value);     // the trail's emitting switch, if there is a trail
    void SetRotateWheelsState(bool value); // every wheel spinner enabled or not
    void StartPlayingEffect();             // smoke on, wheels spinning
    void StopPlaying();                    // smoke off, wheels still, trail off
    void SetPlayerController(PlayerController* value);
    // Accepts the selected colour material and changes nothing: a bike keeps its template's materials.
    void SetColor(const engine::SharedMaterial& material);
    void StopEffects();                    // hides the smoke's and the trail's scene objects (showroom)
    // Replaces the rider by a clone of the equipped character, in the same place, keeping the leader mark;
    // a bike without a rider gets the clone on its seat (charcterPos).
    void SetBikeAvatar();
    // The final fight: the rider steps off beside the bike, which falls on its side 8 units back.
    void CallCharcterToLeaveBike();

    // A gang bike's contacts, by the other object's tag (the first matching row acts): an obstacle knocks
    // this bike out, a waiting bike joins, an enemy rider takes this bike with him, cash counts 10, the
    // coin and bike gates act for the leader's bike only, and a moving enemy knocks out a bike of the gang.
    // A bike waiting on the track (no gang yet) reacts to nothing.
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool RiddenByLeader() const;
    void CoinGate(engine::Collider& gate);
    void BikeGate(engine::SceneObject& gate);
};
