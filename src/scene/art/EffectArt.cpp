/*
 * Assembles short particle effects in code. BuildEffect puts the main system on the root through
 * Burst and returns it, while extra layers such as flashes, debris or confetti go on child nodes
 * with systems of their own. Burst sets the shared one-shot defaults first, and the caller then
 * overrides looks, speeds and shapes. Since a system has one set of start values, each layer that
 * moves or looks different needs its own object.
 */
#include "scene/art/EffectArt.h"

#include "platform/Engine.h"
#include "scene/art/ArtMaterials.h"
#include "scene/art/ArtParts.h"

namespace scene::art {

using engine::Color;
using engine::ColorFromHex;
using engine::Euler;
using engine::ParticleShapeKind;
using engine::ParticleSystem;
using engine::SceneObject;

namespace {

// A one-shot burst: `count` particles at once, then nothing.
ParticleSystem& Burst(SceneObject& object, float count, float duration = 1.5f) {
    auto& p = object.AddComponent<ParticleSystem>();
    p.playOnAwake = false;
    p.looping = false;
    p.duration = duration;
    // With no steady rate, particles come from the burst alone.
    p.rateOverTime = 0;
    p.bursts = {engine::ParticleBurst{0, engine::FloatRange(count), 1, 0.01f}};
    // In world space, particles already in the air stay on their own paths if the object is moved.
    p.simulationSpace = engine::SimulationSpace::World;
    // The cap is per system. The largest count asked for in this code is 18; a count above 64
    // would be cut short.
    p.maxParticles = 64;
    return p;
}

// Fades out over the second half of a life.
engine::ColorGradient FadeOut() { return {{{0, {1, 1, 1, 1}}, {0.5f, {1, 1, 1, 0.9f}}, {1, {1, 1, 1, 0}}}}; }

// A quick soft flash: one big additive spot that swells and vanishes.
void Flash(SceneObject& parent, const Color& color, float size, float life) {
    SceneObject& o = Node(parent.transform(), "Flash");
    // The system runs 0.1 s longer than its single particle lives, so the flash is not cut off
    // before it has faded.
    ParticleSystem& p = Burst(o, 1, life + 0.1f);
    p.startLifetime = life;
    p.startSpeed = 0;
    p.startSize = size;
    p.startColor = color;
    p.additive = true;
    p.shape.kind = ParticleShapeKind::Sphere;
    // A near-zero radius and no speed pin the spot to the node's centre.
    p.shape.radius = 0.01f;
    // These factors scale the start size: a flash of size 2.4 opens at 1.2 and ends at 3.12, by
    // which time its alpha is 0.
    p.sizeOverLifetime.keys = {{0, 0.5f}, {1, 1.3f}};
    p.colorOverLifetime.keys = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
}

}  // namespace

// Pieces of paper spinning as they fall.
ParticleSystem& Confetti(SceneObject& parent, const char* name, unsigned color, float count) {
    // The -90 degree turn about x takes the child's +z to the parent's +y, which points a cone
    // that opens along z upwards.
    SceneObject& o = Node(parent.transform(), name, {0, 0, 0}, Euler(-90, 0, 0));
    ParticleSystem& p = Burst(o, count, 1.6f);
    p.startLifetime = {1.0f, 1.4f};
    p.startSpeed = {5, 9};
    p.startSize = {0.16f, 0.28f};
    p.startRotation = {0, 360};
    p.angularVelocity = {-540, 540};
    p.startColor = ColorFromHex(color);
    p.gravityModifier = 0.7f;
    // Drag quickly eats the launch speed of 5 to 9, so the pieces flutter down rather than drop
    // like stones.
    p.drag = 1.1f;
    p.shape.kind = ParticleShapeKind::Cone;
    p.shape.angle = 38;
    p.shape.radius = 0.3f;
    p.sprite = engine::Sprite::Box();
    // The gradient's keys are white and change alpha alone, so the start colour keeps its hue.
    // Alpha is still 0.9 at half life, which leaves nearly all the fading to the second half.
    p.colorOverLifetime = FadeOut();
    return p;
}

// The caller gets the root's system; the layers on children are not returned and must be reached
// through the root.
ParticleSystem& BuildEffect(SceneObject& root, EffectKind kind) {
    switch (kind) {
        case EffectKind::PickupBurst: {
            ParticleSystem& p = Burst(root, 18, 1.0f);
            p.startLifetime = {0.4f, 0.7f};
            p.startSpeed = {3, 6};
            p.startSize = {0.28f, 0.5f};
            p.startRotation = {0, 360};
            p.angularVelocity = {-200, 200};
            p.startColor = {ColorFromHex(0xffd43b), ColorFromHex(0xfff9db)};
            p.gravityModifier = 0.2f;
            p.drag = 3;
            p.shape.kind = ParticleShapeKind::Sphere;
            p.shape.radius = 0.3f;
            p.sprite = engine::Sprite::Of(engine::IconId::Star);
            p.additive = true;
            // The sparkles shrink to nothing, so they need no alpha fade: one of size 0.5 is 0.4
            // at 70% of its life and 0 at the end.
            p.sizeOverLifetime.keys = {{0, 1}, {0.7f, 0.8f}, {1, 0}};
            Flash(root, ColorFromHex(0xffe066, 0.9f), 2.4f, 0.22f);
            return p;
        }
        case EffectKind::ObstacleHit: {
            // The flash is built on the root itself instead of through Flash, which would place it
            // on a child and leave no root system to return. Its duration of 1.2 far exceeds its
            // 0.2 life and covers the debris, whose pieces live up to 1.0.
            ParticleSystem& p = Burst(root, 1, 1.2f);
            p.startLifetime = 0.2f;
            p.startSpeed = 0;
            p.startSize = 3.0f;
            p.startColor = ColorFromHex(0xff8c2e, 0.95f);
            p.additive = true;
            p.shape.kind = ParticleShapeKind::Sphere;
            p.shape.radius = 0.01f;
            // From a start size of 3.0 the spot grows from 1.2 to 3.6.
            p.sizeOverLifetime.keys = {{0, 0.4f}, {1, 1.2f}};
            p.colorOverLifetime.keys = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};

            SceneObject& debrisObject = Node(root.transform(), "Debris");
            ParticleSystem& debris = Burst(debrisObject, 14, 1.2f);
            debris.startLifetime = {0.6f, 1.0f};
            debris.startSpeed = {4, 8};
            debris.startSize = {0.14f, 0.3f};
            debris.startRotation = {0, 360};
            debris.angularVelocity = {-720, 720};
            debris.startColor = {ColorFromHex(0x495057), ColorFromHex(0xa8703f)};
            // Strong gravity and no drag make the debris fall as heavy lumps, unlike the floating
            // dust below.
            debris.gravityModifier = 1.6f;
            debris.shape.kind = ParticleShapeKind::Hemisphere;
            debris.shape.radius = 0.4f;
            debris.sprite = engine::Sprite::Box();
            debris.colorOverLifetime = FadeOut();

            SceneObject& sparkObject = Node(root.transform(), "Sparks");
            ParticleSystem& sparks = Burst(sparkObject, 12, 0.6f);
            sparks.startLifetime = {0.2f, 0.4f};
            sparks.startSpeed = {6, 10};
            sparks.startSize = {0.12f, 0.22f};
            sparks.startColor = {ColorFromHex(0xffe066), ColorFromHex(0xffa94d)};
            sparks.gravityModifier = 0.6f;
            sparks.shape.kind = ParticleShapeKind::Sphere;
            sparks.shape.radius = 0.2f;
            sparks.additive = true;
            // Sparks dwindle to a fifth of their size and then end, too small and short-lived to
            // need a fade.
            sparks.sizeOverLifetime.keys = {{0, 1}, {1, 0.2f}};

            SceneObject& dustObject = Node(root.transform(), "Dust");
            ParticleSystem& dust = Burst(dustObject, 7, 1.2f);
            dust.startLifetime = {0.6f, 0.9f};
            dust.startSpeed = {1, 2.5f};
            dust.startSize = {0.8f, 1.3f};
            dust.startColor = ColorFromHex(0xdee2e6, 0.7f);
            dust.drag = 2.5f;
            dust.shape.kind = ParticleShapeKind::Sphere;
            dust.shape.radius = 0.5f;
            // Dust spreads while it thins out: a puff of 1.3 goes from 0.78 to 2.08.
            dust.sizeOverLifetime.keys = {{0, 0.6f}, {1, 1.6f}};
            dust.colorOverLifetime = FadeOut();
            return p;
        }
        case EffectKind::SmokePuff: {
            ParticleSystem& p = Burst(root, 12, 1.3f);
            p.startLifetime = {0.6f, 1.0f};
            p.startSpeed = {1.2f, 2.8f};
            p.startSize = {0.9f, 1.5f};
            p.startRotation = {0, 360};
            p.startColor = {ColorFromHex(0xffffff, 0.9f), ColorFromHex(0xe9ecef, 0.85f)};
            p.drag = 3;
            // Negative gravity lets the smoke drift slowly upwards.
            p.gravityModifier = -0.06f;
            p.shape.kind = ParticleShapeKind::Sphere;
            p.shape.radius = 0.5f;
            // Most of the swelling comes early: a puff of 1.5 starts at 0.75, reaches 1.8 at 30%
            // of its life and 2.55 at the end.
            p.sizeOverLifetime.keys = {{0, 0.5f}, {0.3f, 1.2f}, {1, 1.7f}};
            p.colorOverLifetime = FadeOut();
            SceneObject& puffs = Node(root.transform(), "Wisps");
            ParticleSystem& wisps = Burst(puffs, 6, 1.2f);
            wisps.startLifetime = {0.5f, 0.8f};
            // Faster and smaller than the main puffs, the wisps break out past the edge of the
            // cloud and are gone sooner.
            wisps.startSpeed = {2.5f, 4};
            wisps.startSize = {0.4f, 0.6f};
            wisps.startColor = ColorFromHex(0xced4da, 0.8f);
            wisps.drag = 2.5f;
            wisps.shape.kind = ParticleShapeKind::Sphere;
            wisps.shape.radius = 0.3f;
            wisps.sizeOverLifetime.keys = {{0, 0.6f}, {1, 1.4f}};
            wisps.colorOverLifetime = FadeOut();
            return p;
        }
        case EffectKind::RewardBurst: {
            ParticleSystem& p = Burst(root, 9, 1.6f);
            p.startLifetime = {1.0f, 1.3f};
            p.startSpeed = {6, 9};
            p.startSize = {0.45f, 0.6f};
            // A small tilt and no spin keep the coin icons readable.
            p.startRotation = {-20, 20};
            p.startColor = {ColorFromHex(0xffd43b), ColorFromHex(0xffc02e)};  // the coin icon is white: tint it gold
            p.gravityModifier = 1.1f;
            p.shape.kind = ParticleShapeKind::Hemisphere;
            p.shape.radius = 0.4f;
            p.sprite = engine::Sprite::Of(engine::IconId::Coin);
            p.colorOverLifetime = FadeOut();
            // One system per colour, because each has a single start colour; together they throw
            // 54 pieces.
            Confetti(root, "Confetti pink", 0xff6fae, 14);
            Confetti(root, "Confetti yellow", 0xffd43b, 14);
            Confetti(root, "Confetti blue", 0x4dabf7, 14);
            Confetti(root, "Confetti green", 0x69db7c, 12);
            Flash(root, ColorFromHex(0xfff3bf, 0.8f), 3.0f, 0.25f);
            return p;
        }
    }
    // Reached when kind holds a value outside the enum, for instance from a cast. The function
    // must return a reference, so it still builds a plain one-particle system.
    return Burst(root, 1);
}

}  // namespace scene::art
