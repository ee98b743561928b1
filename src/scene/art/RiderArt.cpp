#include "scene/art/RiderArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/graphics/SharedMeshes.h"
#include "scene/art/ArtMaterials.h"
#include "scene/art/ArtParts.h"
#include "scene/art/MeshKit.h"

namespace scene::art {

using engine::Color;
using engine::ColorFromHex;
using engine::Euler;
using engine::kIdentityQuat;
using engine::MeshId;
using engine::Quat;
using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vec3;

namespace {

constexpr unsigned kEyes = 0x2b2d35;

// The body, in world units at the template scale. Bones pivot at their joints and limbs hang along -y.
constexpr float kPelvisDrop = 0.05f;   // hip joints below the hips' pivot
constexpr float kThigh = 0.2f;         // hip joint to knee
constexpr float kShoulderY = 0.31f;    // above the spine's pivot
constexpr float kUpperArm = 0.17f;     // shoulder to elbow
constexpr float kNeckY = 0.37f;        // the head's pivot above the spine's
constexpr float kSpineY = 0.06f;       // the spine's pivot above the hips'

// The eyes are a pixel or less across once the pair is this small on screen (pixels of radius); so is a
// hand at this size of its own.
constexpr float kEyesHiddenBelowPixels = 3;
constexpr float kHandsHiddenBelowPixels = 1.5f;
// The face's chamfer is what rounds the head: it stays until the head is this small.
constexpr float kFaceCoarseBelowPixels = 10;
// Seen small, hair is a few plain blocks: its bevels are a pixel wide by then. In the crowd of a gang (a head
// this many pixels of radius), the spikes and the crest are every other one.
constexpr float kHairTinyBelowPixels = 5;
constexpr FormSizes kHairForms{.tinyBelow = kHairTinyBelowPixels, .coarseBlocksAsBoxes = true};

MeshId Block(float bevel = 0.25f) { return BeveledBoxMesh(bevel); }

engine::MeshRenderer& Piece(Transform& bone, const char* name, MeshId mesh, const Color& color, Vec3 at, Vec3 size,
                            Quat rotation = kIdentityQuat) {
    return Part(bone, name, mesh, Paint(color), at, size, rotation);
}

engine::MeshRenderer& Piece(Transform& bone, const char* name, MeshId mesh, engine::SharedMaterial material, Vec3 at,
                            Vec3 size, Quat rotation = kIdentityQuat) {
    return Part(bone, name, mesh, std::move(material), at, size, rotation);
}

// Meshes shared by every rider, modelled at their final size (drawn at scale 1).
MeshId EyesMesh(bool shades) {
    return CachedMesh(shades ? "rider/shades" : "rider/eyes", [shades] {
        MeshKit kit;
        // Seen small, only the front of a lens or an eye shows: flat panels on the face.
        const bool small = CoarseShapes::active();
        auto eye = [&](Vec3 at, Vec3 size) {
            if (small) kit.Panel(at + Vec3(0, 0, size.z / 2), size);
            else kit.Block(at, size, kIdentityQuat, 0.3f);
        };
        if (shades) {
            eye({0, 0.185f, 0.168f}, {0.3f, 0.075f, 0.03f});
        } else {
            eye({-0.075f, 0.18f, 0.165f}, {0.05f, 0.075f, 0.02f});
            eye({0.075f, 0.18f, 0.165f}, {0.05f, 0.075f, 0.02f});
        }
        return kit.data();
    }, {.hiddenBelow = kEyesHiddenBelowPixels});
}

// The neck and the hands are small round parts: a few pixels once the rider is some way off, and gone
// below that (the neck sits between the collar and the hair, the hands on the grips). Where they share the
// colour of the part on their bone (the face; a bare forearm), they are one mesh with it, and its far form
// leaves them out.
constexpr Vec3 kNeckAt{0, 0, 0}, kNeckSize{0.12f, 0.08f, 0.12f};
constexpr Vec3 kFaceAt{0, 0.17f, 0}, kFaceSize{0.34f, 0.32f, 0.32f};
constexpr Vec3 kForearmAt{0, -0.06f, 0}, kForearmSize{0.09f, 0.14f, 0.1f};
constexpr Vec3 kHandAt{0, -0.155f, 0}, kHandSize{0.11f, 0.1f, 0.11f};
constexpr Vec3 kSleeveAt{0, -0.075f, 0}, kSleeveSize{0.1f, 0.18f, 0.11f};
constexpr Vec3 kShinAt{0, -0.09f, 0}, kShinSize{0.115f, 0.18f, 0.125f};
constexpr float kSoleY = -0.25f;  // below the knee

// In the crowd of a gang seen from the run camera (a rider some twenty pixels tall, as many per unit), a
// limb is one block: the sleeve reaches down to the wrist and takes in the forearm, the shin reaches the sole
// and takes in the shoe, each in the colour of the part it sits on. The bent elbow and the foot are a pixel
// or two by then; the upper arm and the leg still swing with every pose.
constexpr float kCrowdPixelsPerUnit = 20;
// A lone block loses its bevel at this size (as BeveledBoxMesh does).
constexpr float kLimbCoarseBelowPixels = 10;

// The forms of a limb block of `size` whose far form is its crowd form, drawn from kCrowdPixelsPerUnit down.
FormSizes LimbForms(const Vec3& size) {
    return {.coarseBelow = kLimbCoarseBelowPixels,
            .farBelow = 0.5f * glm::length(size) * kCrowdPixelsPerUnit,
            .coarseBlocksAsBoxes = true,
            .keepFar = true};
}

// Hides a part that a crowd form takes in from the size at which it starts: a mesh drawn at `scale`
// (its largest axis) is that many pixels of radius at kCrowdPixelsPerUnit.
MeshId HiddenInCrowd(MeshId mesh, float scale = 1) {
    engine::MeshLibrary& library = engine::SharedMeshes();
    library.SetHiddenBelow(mesh, kJoinedPartHideMargin * kCrowdPixelsPerUnit * library.BoundingRadius(mesh) * scale);
    return mesh;
}

// A limb block on its bone (`at`, `size`) whose crowd form is a plain box spanning `crowdFrom` to `crowdTo`.
MeshId CrowdLimbMesh(const char* key, const Vec3& at, const Vec3& size, const Vec3& crowdFrom, const Vec3& crowdTo) {
    return CachedMesh(key, [=] {
        MeshKit kit;
        if (CoarseShapes::far()) kit.Box((crowdFrom + crowdTo) * 0.5f, glm::abs(crowdTo - crowdFrom));
        else kit.Block(at, size, kIdentityQuat, 0.25f);
        return kit.data();
    }, LimbForms(size));
}

// The upper arm; in the crowd it reaches the wrist.
MeshId SleeveMesh() {
    const Vec3 half = kSleeveSize * 0.5f;
    const float wrist = -kUpperArm + kForearmAt.y - kForearmSize.y / 2;
    return CrowdLimbMesh("rider/sleeve", kSleeveAt, kSleeveSize, kSleeveAt + half, {-half.x, wrist, -half.z});
}

// The shin; in the crowd it reaches the sole, over the foot's heel.
MeshId ShinMesh() {
    const Vec3 half = kShinSize * 0.5f;
    return CrowdLimbMesh("rider/shin", kShinAt, kShinSize, kShinAt + half + Vec3(0, 0, 0.02f), {-half.x, kSoleY, -half.z});
}

MeshId HeadMesh() {
    return CachedMesh("rider/head", [] {
        MeshKit kit;
        kit.Block(kFaceAt, kFaceSize, kIdentityQuat, 0.3f);
        // Seen small the neck is a few pixels between the collar and the hair: a square post.
        if (!CoarseShapes::active()) kit.Cylinder(kNeckAt, kNeckSize, kIdentityQuat, 8);
        else if (!CoarseShapes::far()) kit.Box(kNeckAt, kNeckSize);
        return kit.data();
    }, {.coarseBelow = kFaceCoarseBelowPixels, .coarseBlocksAsBoxes = true});
}

MeshId BareForearmMesh() {
    return CachedMesh("rider/forearm-bare", [] {
        MeshKit kit;
        kit.Block(kForearmAt, kForearmSize, kIdentityQuat, 0.25f);
        if (!CoarseShapes::far()) kit.Sphere(kHandAt, kHandSize, kIdentityQuat, 8, 5);
        return kit.data();
    }, {.coarseBlocksAsBoxes = true});
}

MeshId HandMesh() {
    return CachedMesh("rider/hand", [] {
        MeshKit kit;
        kit.Sphere({0, 0, 0}, {1, 1, 1}, kIdentityQuat, 8, 5);
        return kit.data();
    }, {.hiddenBelow = kHandsHiddenBelowPixels});
}

MeshId HairMesh(HairStyle style) {
    static const char* const names[] = {"short", "spiky", "mohawk", "ponytail", "buns", "bob"};
    return CachedMesh(std::string("rider/hair/") + names[int(style) % 6], [style] {
        MeshKit kit;
        const bool crest = style == HairStyle::Mohawk;
        const int spikeStep = CoarseShapes::tiny() ? 2 : 1;
        if (!crest) {
            kit.Block({0, 0.325f, -0.015f}, {0.36f, 0.09f, 0.36f}, kIdentityQuat, 0.35f);  // the cap of hair
            kit.Block({0, 0.22f, -0.155f}, {0.36f, 0.22f, 0.08f}, kIdentityQuat, 0.3f);   // the back of the head
            if (!CoarseShapes::far()) kit.Block({0, 0.3f, 0.15f}, {0.34f, 0.06f, 0.07f}, Euler(-25, 0, 0), 0.3f);  // a fringe
        }
        switch (style) {
            case HairStyle::Short: break;
            case HairStyle::Spiky:
                for (int i = 0; i < 5; i += spikeStep) {
                    float x = -0.12f + 0.06f * float(i);
                    kit.Cone({x, 0.4f, -0.02f + (i % 2) * 0.06f}, {0.1f, 0.12f, 0.1f}, Euler(i % 2 ? -15.0f : 15.0f, 0, x * 80), 5);
                }
                break;
            case HairStyle::Mohawk:
                kit.Block({0, 0.33f, -0.02f}, {0.34f, 0.04f, 0.34f}, kIdentityQuat, 0.3f);
                for (int i = 0; i < 5; i += spikeStep)
                    kit.Cone({0, 0.41f - 0.01f * float(i), 0.14f - 0.07f * float(i)}, {0.07f, 0.16f, 0.1f},
                             Euler(-10.0f - 12.0f * float(i), 0, 0), 4);
                break;
            case HairStyle::Ponytail:
                kit.Sphere({0, 0.27f, -0.22f}, {0.1f, 0.1f, 0.1f});
                kit.Block({0, 0.14f, -0.27f}, {0.11f, 0.24f, 0.1f}, Euler(18, 0, 0), 0.4f);
                break;
            case HairStyle::Buns:
                kit.Sphere({-0.15f, 0.37f, -0.04f}, {0.14f, 0.14f, 0.14f});
                kit.Sphere({0.15f, 0.37f, -0.04f}, {0.14f, 0.14f, 0.14f});
                break;
            case HairStyle::Bob:
                kit.Block({-0.175f, 0.17f, -0.03f}, {0.06f, 0.26f, 0.32f}, kIdentityQuat, 0.3f);
                kit.Block({0.175f, 0.17f, -0.03f}, {0.06f, 0.26f, 0.32f}, kIdentityQuat, 0.3f);
                break;
        }
        return kit.data();
    }, kHairForms);
}

// Look 2's headgear: a round helmet with a row of spikes, a crown over a helmet, or horns for the rivals.
enum class Headgear { Spikes, Crown, Horns };

MeshId HelmetMesh() {
    return CachedMesh("rider/helmet", [] {
        MeshKit kit;
        kit.Block({0, 0.2f, -0.01f}, {0.4f, 0.38f, 0.39f}, kIdentityQuat, 0.4f);
        return kit.data();
    });
}

MeshId VisorMesh() {
    return CachedMesh("rider/visor", [] {
        MeshKit kit;
        kit.Block({0, 0.17f, 0.185f}, {0.32f, 0.12f, 0.04f}, kIdentityQuat, 0.3f);
        return kit.data();
    });
}

MeshId HeadgearMesh(Headgear kind) {
    static const char* const names[] = {"rider/spikes", "rider/crown", "rider/horns"};
    return CachedMesh(names[int(kind)], [kind] {
        MeshKit kit;
        switch (kind) {
            case Headgear::Spikes:
                for (int i = 0; i < 5; ++i)
                    kit.Cone({0, 0.44f - 0.015f * float(i % 3), 0.12f - 0.07f * float(i)}, {0.08f, 0.14f, 0.08f},
                             Euler(-15.0f * float(i - 1), 0, 0), 5);
                break;
            case Headgear::Crown:
                kit.Cylinder({0, 0.42f, 0}, {0.28f, 0.07f, 0.28f}, kIdentityQuat, 10);
                for (int i = 0; i < 5; ++i) {
                    float a = float(i) * 72.0f * engine::kDeg2Rad;
                    kit.Cone({0.12f * std::sin(a), 0.5f, 0.12f * std::cos(a)}, {0.07f, 0.1f, 0.07f}, kIdentityQuat, 4);
                }
                break;
            case Headgear::Horns:
                kit.Cone({-0.2f, 0.4f, 0}, {0.09f, 0.2f, 0.09f}, Euler(0, 0, 35), 6);
                kit.Cone({0.2f, 0.4f, 0}, {0.09f, 0.2f, 0.09f}, Euler(0, 0, -35), 6);
                break;
        }
        return kit.data();
    });
}

MeshId ShoulderPadsMesh() {
    return CachedMesh("rider/pads", [] {
        MeshKit kit;
        for (float x : {-1.0f, 1.0f}) {
            kit.Block({x * 0.2f, kShoulderY + 0.03f, 0}, {0.15f, 0.07f, 0.17f}, Euler(0, 0, -x * 18), 0.3f);
            kit.Cone({x * 0.23f, kShoulderY + 0.1f, 0}, {0.05f, 0.09f, 0.05f}, Euler(0, 0, -x * 25), 4);
        }
        return kit.data();
    });
}

MeshId ChainMesh() {
    return CachedMesh("rider/chain", [] {
        MeshKit kit;
        kit.Add(engine::Meshes::Torus(12, 4, 0.08f), {0, 0.26f, 0.09f}, {0.22f, 0.22f, 0.22f}, Euler(70, 0, 0));
        kit.Block({0, 0.17f, 0.125f}, {0.06f, 0.06f, 0.02f}, kIdentityQuat, 0.3f);
        return kit.data();
    });
}

struct LookStyle {
    bool jacket = false;     // looks 1 and 2
    bool boss = false;       // look 2
};

void BuildBody(Transform& lookRoot, const RiderLook& look, LookStyle style) {
    const bool girl = look.isGirl;
    const Color top = style.jacket ? look.jacket : look.shirt;
    const Color feet = style.jacket ? ColorFromHex(0x3a3235) : look.shoes;
    const Color hands = style.jacket ? ColorFromHex(0x3a3d4a) : look.skin;
    const float shoulders = girl ? 0.3f : 0.34f;

    SceneObject& hips = Node(lookRoot, "Hips", {0, kRiderHipHeight, 0});
    // Each look carries its own soft shadow, since only one look is active at a time.
    CastBlobShadow(Piece(hips.transform(), "Pelvis", Block(), look.pants, {0, -0.01f, 0}, {girl ? 0.28f : 0.3f, 0.14f, 0.2f}),
                   0.32f, 0.25f);
    if (style.boss) Piece(hips.transform(), "Belt", Block(0.3f), ColorFromHex(0x3a3235), {0, 0.05f, 0}, {0.31f, 0.05f, 0.21f});
    if (style.boss) Piece(hips.transform(), "Buckle", Block(0.3f), Glow(look.accent, 0.2f), {0, 0.05f, 0.105f}, {0.08f, 0.05f, 0.02f});

    for (float side : {-1.0f, 1.0f}) {
        const bool left = side < 0;
        SceneObject& leg = Node(hips.transform(), left ? "LegL" : "LegR", {side * 0.085f, -kPelvisDrop, 0});
        Piece(leg.transform(), "Thigh", Block(), look.pants, {0, -0.095f, 0}, {0.13f, 0.22f, 0.14f});
        SceneObject& shin = Node(leg.transform(), left ? "ShinL" : "ShinR", {0, -kThigh, 0});
        Piece(shin.transform(), "Shin", ShinMesh(), look.pants, {0, 0, 0}, {1, 1, 1});
        const float bootTop = style.jacket ? 0.1f : 0.065f;
        const Vec3 shoeSize{0.135f, bootTop, 0.2f};
        const MeshId shoe = HiddenInCrowd(BeveledBoxMesh("rider-shoe", 0.3f), shoeSize.z);
        Piece(shin.transform(), "Shoe", shoe, feet, {0, kSoleY + bootTop / 2, 0.03f}, shoeSize);
    }

    SceneObject& spine = Node(hips.transform(), "Spine", {0, kSpineY, 0});
    Piece(spine.transform(), "Torso", Block(0.28f), top, {0, 0.17f, 0}, {shoulders, 0.34f, 0.22f});
    if (style.jacket) {
        // An open jacket over the shirt: the shirt shows down the middle, a stripe runs across.
        Piece(spine.transform(), "Shirt", Block(0.3f), look.shirt, {0, 0.18f, 0.1f}, {0.1f, 0.3f, 0.04f});
        Piece(spine.transform(), "Stripe", Block(0.3f), look.accent, {0, 0.12f, 0.005f}, {shoulders + 0.01f, 0.04f, 0.225f});
        Piece(spine.transform(), "Collar", Block(0.3f), top, {0, 0.34f, -0.02f}, {shoulders * 0.8f, 0.06f, 0.18f});
    }
    if (style.boss) {
        Piece(spine.transform(), "Pads", ShoulderPadsMesh(), Paint(look.accent), {0, 0, 0}, {1, 1, 1});
        Piece(spine.transform(), "Chain", ChainMesh(), Glow(ColorFromHex(palette::kGold), 0.2f), {0, 0, 0}, {1, 1, 1});
    }

    SceneObject& head = Node(spine.transform(), "Head", {0, kNeckY, 0});
    Piece(head.transform(), "Face", HeadMesh(), look.skin, {0, 0, 0}, {1, 1, 1});
    Piece(head.transform(), style.jacket ? "Shades" : "Eyes", EyesMesh(style.jacket), Paint(kEyes), {0, 0, 0}, {1, 1, 1});
    if (look.isEnemy)
        Piece(head.transform(), "Bandana", Block(0.3f), look.accent, {0, 0.08f, 0.02f}, {0.355f, 0.12f, 0.32f});
    if (style.boss) {
        Piece(head.transform(), "Helmet", HelmetMesh(), look.helmet, {0, 0, 0}, {1, 1, 1});
        Piece(head.transform(), "Visor", VisorMesh(), Glow(ColorFromHex(0x2b3a55), 0.1f), {0, 0.03f, 0}, {1, 1, 1});
        Headgear gear = look.isEnemy ? Headgear::Horns : (girl ? Headgear::Crown : Headgear::Spikes);
        Color gearColor = gear == Headgear::Crown ? ColorFromHex(palette::kGold) : look.accent;
        Piece(head.transform(), "Headgear", HeadgearMesh(gear), Glow(gearColor, 0.15f), {0, 0, 0}, {1, 1, 1});
        if (look.hair == HairStyle::Ponytail)
            Piece(head.transform(), "Tail", HairMesh(HairStyle::Ponytail), look.hairColor, {0, 0, -0.03f}, {1, 1, 1});
    } else {
        Piece(head.transform(), "Hair", HairMesh(look.hair), look.hairColor, {0, 0, 0}, {1, 1, 1});
    }

    for (float side : {-1.0f, 1.0f}) {
        const bool left = side < 0;
        SceneObject& arm = Node(spine.transform(), left ? "ArmL" : "ArmR", {side * (shoulders * 0.5f + 0.045f), kShoulderY, 0});
        Piece(arm.transform(), "Sleeve", SleeveMesh(), top, {0, 0, 0}, {1, 1, 1});
        SceneObject& forearm = Node(arm.transform(), left ? "ForearmL" : "ForearmR", {0, -kUpperArm, 0});
        if (style.jacket) {
            Piece(forearm.transform(), "Forearm", HiddenInCrowd(BeveledBoxMesh("rider-forearm", 0.25f), kForearmSize.y), top,
                  kForearmAt, kForearmSize);
            Piece(forearm.transform(), "Hand", HandMesh(), hands, kHandAt, kHandSize);
        } else {
            Piece(forearm.transform(), "Forearm", HiddenInCrowd(BareForearmMesh()), look.skin, {0, 0, 0}, {1, 1, 1});
        }
    }
}

}  // namespace

RiderLook PlayerAvatar(int index) {
    static const RiderLook looks[kPlayerAvatarCount] = {
        {"Rico", false, false, HairStyle::Spiky, ColorFromHex(0xffcfa3), ColorFromHex(0x4a2e1f), ColorFromHex(0xffd23f),
         ColorFromHex(0x3b5bdb), ColorFromHex(0xf8f9fa), ColorFromHex(0x2f6bff), ColorFromHex(0xffd23f), ColorFromHex(0x2f6bff)},
        {"Lola", true, false, HairStyle::Ponytail, ColorFromHex(0xf5c09a), ColorFromHex(0xe8590c), ColorFromHex(0xff8fc8),
         ColorFromHex(0x5f3dc4), ColorFromHex(0xfff0f6), ColorFromHex(0xd6336c), ColorFromHex(0xfff3bf), ColorFromHex(0xff5fa2)},
        {"Max", false, false, HairStyle::Short, ColorFromHex(0xc68a5e), ColorFromHex(0x212529), ColorFromHex(0x51cf66),
         ColorFromHex(0x495057), ColorFromHex(0xff922b), ColorFromHex(0x2b8a3e), ColorFromHex(0xff922b), ColorFromHex(0x37b24d)},
        {"Mia", true, false, HairStyle::Buns, ColorFromHex(0xffdcc0), ColorFromHex(0x7048e8), ColorFromHex(0x3bc9db),
         ColorFromHex(0xf8f9fa), ColorFromHex(0x7048e8), ColorFromHex(0x1098ad), ColorFromHex(0xffe066), ColorFromHex(0x15aabf)},
    };
    int n = kPlayerAvatarCount;
    return looks[((index % n) + n) % n];
}

RiderLook EnemyAvatar(int index) {
    // The rival gang wears black and purple with red: readable against the player's bright colours.
    static const RiderLook looks[kEnemyAvatarCount] = {
        {"Brute", false, true, HairStyle::Mohawk, ColorFromHex(0xe0a47c), ColorFromHex(0xe03131), ColorFromHex(0x343a40),
         ColorFromHex(0x2b2d42), ColorFromHex(0x212529), ColorFromHex(0x1f1d2b), ColorFromHex(0xe03131), ColorFromHex(0x3d2a4f)},
        {"Viper", true, true, HairStyle::Bob, ColorFromHex(0xf1c8a5), ColorFromHex(0x1b1b24), ColorFromHex(0x862e9c),
         ColorFromHex(0x212529), ColorFromHex(0x343a40), ColorFromHex(0x2b1d3a), ColorFromHex(0xf03e3e), ColorFromHex(0x5f3dc4)},
        {"Skull", false, true, HairStyle::Short, ColorFromHex(0xb07a55), ColorFromHex(0x1b1b24), ColorFromHex(0xc92a2a),
         ColorFromHex(0x343a40), ColorFromHex(0x212529), ColorFromHex(0x26232e), ColorFromHex(0xff6b6b), ColorFromHex(0x212529)},
    };
    int n = kEnemyAvatarCount;
    return looks[((index % n) + n) % n];
}

RiderRig BuildRider(SceneObject& root, const RiderLook& look, int lookCount) {
    RiderRig rig;
    rig.root = Ref<SceneObject>(root);
    rig.isGirl = look.isGirl;
    root.transform().SetLocalScale(Vec3(kRiderScale));
    SceneObject& body = Node(root.transform(), "Rig");
    body.transform().SetLocalScale(Vec3(1.0f / kRiderScale));
    lookCount = std::clamp(lookCount, 1, kRiderLookCount);
    for (int i = 0; i < lookCount; ++i) {
        SceneObject& lookRoot = Node(body.transform(), "Look " + std::to_string(i));
        BuildBody(lookRoot.transform(), look, LookStyle{i >= 1, i >= 2});
        if (i > 0) lookRoot.SetActive(false);
        rig.looks.push_back(Ref<SceneObject>(lookRoot));
    }

    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetRuntimeAnimatorController(RiderControllers(look.isGirl).front());
    rig.animator = Ref<engine::Animator>(animator);
    rig.pose = Ref<RiderPose>(root.AddComponent<RiderPose>());
    return rig;
}

void ApplyEvolution(const RiderRig& rig, int step) {
    if (rig.looks.empty()) return;
    int shown = std::clamp(step, 0, int(rig.looks.size()) - 1);
    for (int i = 0; i < int(rig.looks.size()); ++i)
        if (rig.looks[size_t(i)]) rig.looks[size_t(i)]->SetActive(i == shown);
}

const std::vector<engine::SharedAnimatorController>& RiderControllers(bool girl) {
    static const std::vector<engine::SharedAnimatorController> boys = {
        RiderPose::MakeController("Boy A", {2.0f, 0.6f, 1.6f, 2.4f, 1.2f, 1.6f, 1.5f}),
        RiderPose::MakeController("Boy B", {2.4f, 0.55f, 1.4f, 2.8f, 1.0f, 1.3f, 1.3f}),
        RiderPose::MakeController("Boy C", {1.8f, 0.65f, 1.8f, 2.2f, 1.4f, 1.8f, 1.7f}),
    };
    static const std::vector<engine::SharedAnimatorController> girls = {
        RiderPose::MakeController("Girl A", {2.2f, 0.58f, 1.5f, 2.6f, 1.1f, 1.5f, 1.4f}),
        RiderPose::MakeController("Girl B", {1.9f, 0.52f, 1.7f, 2.3f, 0.9f, 1.2f, 1.6f}),
        RiderPose::MakeController("Girl C", {2.6f, 0.62f, 1.3f, 3.0f, 1.3f, 1.7f, 1.2f}),
    };
    return girl ? girls : boys;
}

}  // namespace scene::art
