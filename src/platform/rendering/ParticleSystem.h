#pragma once
// A particle effect: sparks, smoke puffs, confetti. Emits particles from a shape at a rate and in bursts
// over cycles of `duration` seconds (looping or once), moves them with speed, gravity and drag, and draws
// each as a camera-facing billboard whose size and colour follow its life. Simulated every frame after the
// game's LateUpdate on game time, headless too (counts and positions can be read), with its own random
// numbers: the same scene gives the same particles. Deactivating the object clears its particles; with
// playOnAwake it plays again when it becomes active.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Math.h"
#include "platform/rendering/Drawable.h"
#include "platform/rendering/ParticleTypes.h"
#include "platform/ui/Sprite.h"

namespace engine {

class ParticleSystem : public Drawable {
public:
    // After the game's own late steps, so that emitters have reached this frame's positions.
    static constexpr int kExecutionOrder = 200;

    struct Particle {
        Vec3 position;        // in the simulation space
        Vec3 velocity;        // units per second, in the simulation space
        float age = 0;        // seconds
        float lifetime = 1;   // seconds
        float size = 1;       // world units at birth
        float rotation = 0;   // degrees about the view axis
        float angularVelocity = 0;  // degrees per second
        Color color{1, 1, 1, 1};    // at birth
    };

    // Cycle
    float duration = 5;                  // seconds per cycle
    bool looping = true;
    float startDelay = 0;                // seconds after Play before the first cycle
    bool playOnAwake = true;             // plays whenever the object becomes active
    bool useUnscaledTime = false;        // keep playing while the game is paused
    ParticleStopAction stopAction = ParticleStopAction::None;
    // Each particle at birth
    FloatRange startLifetime{5};         // seconds
    FloatRange startSpeed{5};            // units per second along the shape's direction
    FloatRange startSize{1};             // world units
    FloatRange startRotation{0};         // degrees
    FloatRange angularVelocity{0};       // degrees per second
    ColorRange startColor;
    // Motion
    float gravityModifier = 0;           // times 9.81 units/s² downwards (world)
    float drag = 0;                      // fraction of the speed lost per second
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;             // particles beyond this are not emitted
    // Emission
    float rateOverTime = 10;             // particles per second while emitting
    float rateOverDistance = 0;          // particles per world unit the emitter moves
    std::vector<ParticleBurst> bursts;
    ParticleShape shape;
    // Over each particle's life
    ColorGradient colorOverLifetime;     // multiplies the start colour; empty: unchanged
    FloatCurve sizeOverLifetime;         // multiplies the start size; empty: unchanged
    // Look
    std::optional<Sprite> sprite;        // empty: soft round spots
    bool additive = false;
    uint32_t randomSeed = 0;             // 0: derived from the object, different for every system

    // Starts a new cycle from the beginning (live particles stay). A playing system keeps playing: use
    // Restart to play again from the start. Children's systems follow unless withChildren is false.
    void Play(bool withChildren = true);
    void Stop(ParticleStop behavior = ParticleStop::KeepParticles, bool withChildren = true);
    void Clear(bool withChildren = true);     // removes every particle; playing goes on
    void Restart(bool withChildren = true);   // clear, stop, play: as if freshly spawned
    // Makes room now for what the system keeps alive at once (a pool readying its effects at load), so its
    // first spawn does not allocate.
    void ReserveParticles();
    void Emit(int count);                     // now, whether playing or not

    // Between Play and Stop (or the end of a finished last cycle).
    bool isPlaying() const { return playing_ || AutoPlayPending(); }
    bool isEmitting() const { return emitting_ || AutoPlayPending(); }
    bool IsAlive() const { return isEmitting() || !particles_.empty(); }
    int particleCount() const { return int(particles_.size()); }
    float time() const { return time_; }            // seconds since Play
    const std::vector<Particle>& particles() const { return particles_; }
    Vec3 WorldPosition(const Particle& p) const;

    // Advances the effect by dt seconds now (the engine calls it every frame).
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Gather(DrawList& list) override;

private:
    template <typename Fn>
    void ForSelfAndChildren(bool withChildren, Fn fn);
    bool AutoPlayPending() const { return autoPlay_ && playOnAwake; }
    void PlaySelf();
    void Reseed();
    void StopSelf(ParticleStop behavior);
    // The emitter's world matrix and largest scale, worked out when first asked: the walk up all its
    // parents is left out on the many frames that spawn nothing (a steady rate spawns on few of them).
    class EmitterPlace {
    public:
        explicit EmitterPlace(const Transform& t) : transform_(t) {}
        const Mat4& matrix() {
            Know();
            return matrix_;
        }
        float scale() {
            Know();
            return scale_;
        }

    private:
        void Know();
        const Transform& transform_;
        bool known_ = false;
        Mat4 matrix_{1.0f};
        float scale_ = 1;
    };
    void Spawn(int count, EmitterPlace& place);
    size_t ExpectedParticles(int firstCount) const;
    void RunBursts(float cycleTime, EmitterPlace& place);
    void Finish();

    std::vector<Particle> particles_;
    std::vector<int> burstsFired_;  // per burst, in the current cycle
    ParticleRandom random_;
    Vec3 lastEmitterPosition_{0, 0, 0};
    float time_ = 0;
    float emitDebt_ = 0;            // fractional particles owed by the rates
    int cycle_ = 0;
    uint32_t plays_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool seeded_ = false;
    // Set on activation; the play-on-awake choice is made at the first simulation step, so that a system
    // configured right after AddComponent (which activates it at once) obeys its settings.
    bool autoPlay_ = false;
};

}  // namespace engine
