#include "scene/art/RiderPose.h"

#include <cctype>
#include <cmath>
#include <cstring>

#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace scene::art {

using namespace engine;

namespace {

constexpr const char* kBoneNames[kRiderBoneCount] = {"Hips", "Spine", "Head", "ArmL", "ArmR", "ForearmL",
                                                     "ForearmR", "LegL", "LegR", "ShinL", "ShinR"};

constexpr std::pair<const char*, RiderPoseKind> kDefaultClips[] = {
    {"idle", RiderPoseKind::Idle}, {"run", RiderPoseKind::Run},     {"ride", RiderPoseKind::Ride},
    {"sit", RiderPoseKind::Sit},   {"hit", RiderPoseKind::Hit},     {"dance", RiderPoseKind::Dance},
    {"lose", RiderPoseKind::Lose},
};

float Wave(float phase, float cycles = 1) { return std::sin(2 * kPi * phase * cycles); }
float Smooth(float from, float to, float x) {
    float t = Clamp01((x - from) / (to - from));
    return t * t * (3 - 2 * t);
}

Vec3& Turn(RiderPoseFrame& f, RiderBone bone) { return f.turns[size_t(bone)]; }

void FindBones(Transform& t, std::array<std::vector<Transform*>, kRiderBoneCount>& out) {
    for (int i = 0; i < t.childCount(); ++i) {
        Transform& child = t.GetChild(i);
        for (size_t b = 0; b < kRiderBoneCount; ++b)
            if (child.sceneObject().name() == kBoneNames[b]) out[b].push_back(&child);
        FindBones(child, out);
    }
}

// The poses. Conventions: a limb hanging down swings forward with a negative turn about x and outwards
// with a turn about z away from the body (negative for the left side); spine and head lean forward with a
// positive turn about x; knees bend with a positive turn, elbows with a negative one.
using B = RiderBone;

RiderPoseFrame Idle(float p) {
    RiderPoseFrame f;
    float breath = Wave(p);
    Turn(f, B::Spine) = {3 + 1.5f * breath, 0, 0};
    Turn(f, B::Head) = {-1.5f * breath, 0, 0};
    Turn(f, B::ArmL) = {0, 0, -7 - 1.5f * breath};
    Turn(f, B::ArmR) = {0, 0, 7 + 1.5f * breath};
    Turn(f, B::ForearmL) = Turn(f, B::ForearmR) = {-12, 0, 0};
    f.hipsShift = {0, 0.01f * breath, 0};
    return f;
}

RiderPoseFrame Run(float p) {
    RiderPoseFrame f;
    float s = Wave(p), c = std::cos(2 * kPi * p);
    Turn(f, B::LegL) = {-40 * s, 0, 0};
    Turn(f, B::LegR) = {40 * s, 0, 0};
    // A knee folds most while its leg swings forward under the body.
    Turn(f, B::ShinL) = {15 + 55 * std::max(0.0f, c), 0, 0};
    Turn(f, B::ShinR) = {15 + 55 * std::max(0.0f, -c), 0, 0};
    Turn(f, B::ArmL) = {40 * s, 0, -8};
    Turn(f, B::ArmR) = {-40 * s, 0, 8};
    Turn(f, B::ForearmL) = Turn(f, B::ForearmR) = {-75, 0, 0};
    Turn(f, B::Spine) = {14, 8 * s, 0};
    Turn(f, B::Head) = {-8, -6 * s, 0};
    f.hipsShift = {0, 0.05f * std::fabs(c), 0};
    return f;
}

RiderPoseFrame Ride(float p) {
    RiderPoseFrame f;
    float bob = Wave(p);
    Turn(f, B::LegL) = {-75, 0, -8};
    Turn(f, B::LegR) = {-75, 0, 8};
    Turn(f, B::ShinL) = Turn(f, B::ShinR) = {85, 0, 0};
    Turn(f, B::ArmL) = {-65, 0, -12};  // hands forward on the handlebar
    Turn(f, B::ArmR) = {-65, 0, 12};
    Turn(f, B::ForearmL) = Turn(f, B::ForearmR) = {-25, 0, 0};
    Turn(f, B::Spine) = {18 + 1.5f * bob, 0, 0};
    Turn(f, B::Head) = {-12, 0, 0};  // eyes on the road
    f.hipsShift = {0, 0.01f * bob, 0};
    return f;
}

RiderPoseFrame Sit(float p) {
    RiderPoseFrame f;
    float breath = Wave(p);
    Turn(f, B::LegL) = {-88, 0, -5};
    Turn(f, B::LegR) = {-88, 0, 5};
    Turn(f, B::ShinL) = Turn(f, B::ShinR) = {88, 0, 0};
    Turn(f, B::ArmL) = {-25, 0, -10};  // hands on the lap
    Turn(f, B::ArmR) = {-25, 0, 10};
    Turn(f, B::ForearmL) = Turn(f, B::ForearmR) = {-45, 0, 0};
    Turn(f, B::Spine) = {4 + 1.5f * breath, 0, 0};
    Turn(f, B::Head) = {-1.5f * breath, 0, 0};
    return f;
}

RiderPoseFrame Hit(float p) {
    // From a boxer's guard: pull the right fist back, punch straight out, return to the guard.
    RiderPoseFrame f;
    float windUp = Smooth(0, 0.3f, p) * (1 - Smooth(0.3f, 0.45f, p));
    float strike = Smooth(0.3f, 0.45f, p) * (1 - Smooth(0.6f, 1.0f, p));
    Turn(f, B::ArmL) = {-55, 0, -10};
    Turn(f, B::ArmR) = {-55 + 25 * windUp - 40 * strike, 0, 10};
    Turn(f, B::ForearmL) = {-100, 0, 0};
    Turn(f, B::ForearmR) = {-100 + 30 * windUp + 95 * strike, 0, 0};
    Turn(f, B::Spine) = {8 + 6 * strike, 20 * windUp - 25 * strike, 0};
    Turn(f, B::Head) = {-4, -10 * windUp + 12 * strike, 0};
    Turn(f, B::LegL) = {-12, 0, -6};
    Turn(f, B::LegR) = {10, 0, 6};
    Turn(f, B::ShinL) = Turn(f, B::ShinR) = {12, 0, 0};
    f.hipsShift = {0, -0.03f, 0.08f * strike};
    return f;
}

RiderPoseFrame Dance(float p) {
    RiderPoseFrame f;
    float sway = Wave(p), beat = Wave(p, 2);
    Turn(f, B::ArmL) = {0, 0, -140 + 25 * sway};  // both hands up, waving together
    Turn(f, B::ArmR) = {0, 0, 140 + 25 * sway};
    Turn(f, B::ForearmL) = Turn(f, B::ForearmR) = {-30 + 20 * beat, 0, 0};
    Turn(f, B::Spine) = {0, 10 * sway, 10 * sway};
    Turn(f, B::Head) = {0, -8 * sway, -12 * sway};
    Turn(f, B::LegL) = {-15 * std::max(0.0f, beat), 0, -4};
    Turn(f, B::LegR) = {-15 * std::max(0.0f, -beat), 0, 4};
    Turn(f, B::ShinL) = {25 * std::max(0.0f, beat), 0, 0};
    Turn(f, B::ShinR) = {25 * std::max(0.0f, -beat), 0, 0};
    f.hipsShift = {0.08f * sway, 0.04f * std::fabs(beat), 0};
    return f;
}

RiderPoseFrame Lose(float p) {
    // Slumps over the first half of the clip and stays slumped: head down, arms hanging, knees giving way.
    RiderPoseFrame f;
    float k = Smooth(0, 0.5f, p);
    Turn(f, B::Spine) = {35 * k, 0, 0};
    Turn(f, B::Head) = {30 * k, 0, 0};
    Turn(f, B::ArmL) = {-30 * k, 0, -3};  // hanging straight down from the bent back
    Turn(f, B::ArmR) = {-30 * k, 0, 3};
    Turn(f, B::ForearmL) = Turn(f, B::ForearmR) = {-10 * k, 0, 0};
    Turn(f, B::LegL) = {-25 * k, 0, -5 * k};
    Turn(f, B::LegR) = {-25 * k, 0, 5 * k};
    Turn(f, B::ShinL) = Turn(f, B::ShinR) = {50 * k, 0, 0};
    f.hipsShift = {0, -0.2f * k, 0};
    return f;
}

std::string Lower(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

RiderPoseFrame RiderPoseFrame::Evaluate(RiderPoseKind kind, float phase) {
    switch (kind) {
        case RiderPoseKind::Idle: return Idle(phase);
        case RiderPoseKind::Run: return Run(phase);
        case RiderPoseKind::Ride: return Ride(phase);
        case RiderPoseKind::Sit: return Sit(phase);
        case RiderPoseKind::Hit: return Hit(phase);
        case RiderPoseKind::Dance: return Dance(phase);
        case RiderPoseKind::Lose: return Lose(phase);
        case RiderPoseKind::None: break;
    }
    return {};
}

RiderPoseFrame RiderPoseFrame::Blend(const RiderPoseFrame& a, const RiderPoseFrame& b, float t) {
    RiderPoseFrame out;
    for (size_t i = 0; i < kRiderBoneCount; ++i) out.turns[i] = LerpUnclamped(a.turns[i], b.turns[i], t);
    out.hipsShift = LerpUnclamped(a.hipsShift, b.hipsShift, t);
    return out;
}

const char* RiderPose::BoneName(RiderBone bone) {
    return bone < RiderBone::Count ? kBoneNames[size_t(bone)] : "";
}

void RiderPose::MapClip(std::string clip, RiderPoseKind kind) {
    kindCache_ = {};
    for (auto& [name, k] : clipKinds_)
        if (name == clip) {
            k = kind;
            return;
        }
    clipKinds_.emplace_back(std::move(clip), kind);
}

RiderPoseKind RiderPose::KindOf(const std::string& clip) const {
    for (const auto& [name, kind] : clipKinds_)
        if (name == clip) return kind;
    std::string lower = Lower(clip);
    for (const auto& [name, kind] : kDefaultClips)
        if (lower == name) return kind;
    return RiderPoseKind::None;
}

void RiderPose::Rebind() {
    std::array<std::vector<Transform*>, kRiderBoneCount> found;
    FindBones(transform(), found);
    for (size_t b = 0; b < kRiderBoneCount; ++b) {
        bones_[b].clear();
        for (Transform* t : found[b])
            bones_[b].push_back({t, t->localRotation(), t->localPosition(), t->localRotation(), t->localPosition()});
    }
    bound_ = true;
    posed_ = false;
}

int RiderPose::boundBones() const {
    int n = 0;
    for (const auto& list : bones_)
        for (const Bound& b : list) n += b.bone ? 1 : 0;
    return n;
}

void RiderPose::Start() {
    if (!bound_) Rebind();
}

RiderPoseKind RiderPose::CachedKindOf(const std::string& clip) {
    // A rider plays one clip for many frames: the name is matched once when it changes. Two entries, so
    // that a blend between two clips does not look both up every frame. An empty entry caches nothing
    // (an empty name is never a clip's, and a clip without a name is looked up every time).
    for (auto& [name, kind] : kindCache_)
        if (!name.empty() && name == clip) return kind;
    kindCache_[1] = std::move(kindCache_[0]);
    kindCache_[0] = {clip, KindOf(clip)};
    return kindCache_[0].second;
}

RiderPoseFrame RiderPose::PoseOf(const Animator::Playback& playback) {
    if (!playback.state) return {};
    const std::string& clip = playback.clip ? playback.clip->name : playback.state->clip;
    return RiderPoseFrame::Evaluate(CachedKindOf(clip), playback.phase);
}

namespace {
// Bit for bit: a turn of -0 degrees makes another quaternion than +0, and the pose must come out exactly
// as if it were set again.
template <class T>
bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

void RiderPose::LateUpdate() {
    if (!animator_) animator_ = GetComponent<Animator>();
    Animator* animator = animator_.get();
    if (!animator || !bound_) return;
    RiderPoseFrame pose = PoseOf(animator->current());
    if (animator->isInTransition())
        pose = RiderPoseFrame::Blend(pose, PoseOf(animator->next()), animator->transitionProgress());
    float w = Clamp01(weight);
    for (size_t b = 0; b < kRiderBoneCount; ++b) {
        pose.turns[b] = pose.turns[b] * w;
        // A bone whose turn is as last frame keeps its rotation, unless something else has turned it since.
        bool turnHeld = posed_ && Same(pose.turns[b], applied_.turns[b]);
        bool turnReady = false;
        Quat turn;
        for (Bound& bound : bones_[b]) {
            Transform* t = bound.bone.get();
            if (!t) continue;
            if (!turnHeld || !Same(t->localRotation(), bound.posed)) {
                if (!turnReady) turn = Euler(pose.turns[b]), turnReady = true;
                t->SetLocalRotation(bound.rest * turn);
                bound.posed = t->localRotation();
            }
            if (b != size_t(RiderBone::Hips)) continue;
            Vec3 p = bound.restPosition + pose.hipsShift * w;
            if (!Same(p, bound.posedPosition) || !Same(t->localPosition(), bound.posedPosition)) {
                t->SetLocalPosition(p);
                bound.posedPosition = p;
            }
        }
    }
    applied_ = pose;
    posed_ = true;
}

SharedAnimatorController RiderPose::MakeController(std::string name, const RiderClipLengths& lengths) {
    auto c = std::make_shared<AnimatorController>(std::move(name));
    c->AddClip("Idle", lengths.idle)
        .AddClip("Run", lengths.run)
        .AddClip("Ride", lengths.ride)
        .AddClip("Sit", lengths.sit)
        .AddClip("Hit", lengths.hit, false)
        .AddClip("Dance", lengths.dance)
        .AddClip("Lose", lengths.lose, false);
    c->AddState("Idle").AddState("Run").AddState("Ride").AddState("Sit");
    c->AddState("Hit", "Hit", 1, "HitSpeed").AddState("Dance").AddState("Lose");
    for (const char* trigger : {"idle", "hit", "dance", "lose", "sit", "ride"})
        c->AddParameter(trigger, AnimatorParameterType::Trigger);
    c->AddParameter("run", AnimatorParameterType::Bool);
    c->AddParameter("HitSpeed", AnimatorParameterType::Float, 1);
    // A trigger always takes effect, even towards the state already playing: left unused, it would fire
    // later at a moment nobody asked for.
    c->AddAnyStateTransition("Idle", 0.15f).WhenTrigger("idle").ToSelfAllowed();
    c->AddAnyStateTransition("Hit", 0.05f).WhenTrigger("hit").ToSelfAllowed();
    c->AddAnyStateTransition("Dance", 0.2f).WhenTrigger("dance").ToSelfAllowed();
    c->AddAnyStateTransition("Lose", 0.2f).WhenTrigger("lose").ToSelfAllowed();
    c->AddAnyStateTransition("Sit", 0.2f).WhenTrigger("sit").ToSelfAllowed();
    c->AddAnyStateTransition("Ride", 0.2f).WhenTrigger("ride").ToSelfAllowed();
    c->AddTransition("Idle", "Run", 0.15f).WhenBool("run", true);
    c->AddTransition("Run", "Idle", 0.15f).WhenBool("run", false);
    c->AddTransition("Hit", "Idle", 0.15f).AfterExitTime(1);
    return c;
}

}  // namespace scene::art
