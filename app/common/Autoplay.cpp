#include "app/common/Autoplay.h"

#include <algorithm>
#include <cmath>

#include "game/GameTags.h"
#include "game/LevelManager.h"
#include "gang/Bike.h"
#include "gang/Charcter_OnBike.h"
#include "gang/PlayerController.h"
#include "hazards/Gate.h"
#include "hazards/Hammer_Obstacle.h"
#include "hazards/Obstacle.h"
#include "platform/Engine.h"
#include "platform/Screen.h"
#include "platform/input/InputInjector.h"
#include "platform/physics/Collider.h"
#include "scene/RunStarter.h"
#include "ui/UI_Manager.h"
#include "ui/WinPanel.h"

namespace app {

using engine::InputInjector;

namespace {
constexpr int kFinger = 1;
constexpr float kFingerHeight = 0.3f;  // of the screen height: low, clear of the gang
constexpr int kDuelTapFrames = 6;      // a punch lasts longer: taps meanwhile are simply ignored
constexpr int kScreenTapFrames = 30;
constexpr int kStartReadFrames = 30;   // half a second
constexpr float kAimStep = 0.5f;       // road units between the places tried
constexpr float kMargin = 0.6f;        // room kept around anything to miss
constexpr float kHammerReach = 6.6f;   // a hammer sweeps its gantry's whole width, posts included
// Road units: closer than `sure`, a thing counts in full; beyond, its weight fades over `fade`. The
// steering is quick (a slide across the road takes about 5 units of ride), so a hazard further on can still
// be dodged later and counts little yet; what there is to take is aimed for from further off.
constexpr float kHazardSure = 7, kHazardFade = 4;
constexpr float kPrizeSure = 10, kPrizeFade = 15;
constexpr float kChargerClosing = 2.2f;  // a charging rider closes the gap about twice as fast

// Weights of what the gang meets, in lost-or-won bikes, roughly.
constexpr float kLeaderHit = 1000;
constexpr float kFollowerHit = 30;
constexpr float kPerBike = 25;
constexpr float kPerCoin = 0.4f;
constexpr float kCash = 4;
constexpr float kWaitingBike = 30;
constexpr float kNearMiss = 0.1f;   // of a hit, for passing closer than the room kept
constexpr float kMoveCost = 0.02f;  // per road unit the gang slides: stay put unless it pays

bool Shown(const engine::SceneObject* o) { return o && o->activeInHierarchy(); }

bool Overlaps(float a0, float a1, float b0, float b1) { return a0 < b1 && b0 < a1; }

float Weight(float distance, float sure, float fade) {
    if (distance <= sure) return 1;
    return std::exp(-(distance - sure) / fade);
}

// An end screen is up.
bool ScreenOffersToGoOn(const UI_Manager& ui) {
    const WinPanel* win = ui.winPanel.get();
    return (win && Shown(&win->sceneObject())) || Shown(ui.lossPanel.get());
}
}  // namespace

void Autoplay::Tap(int waitFrames) {
    if (tapWait_ > 0) return;
    Lift();
    InputInjector::Tap({float(engine::Screen::width()) * 0.5f, float(engine::Screen::height()) * 0.5f});
    tapWait_ = waitFrames;
}

void Autoplay::Lift() {
    if (!fingerDown_) return;
    InputInjector::TouchUp(kFinger);
    fingerDown_ = false;
}

void Autoplay::Drive() {
    if (tapWait_ > 0) --tapWait_;
    UI_Manager* ui = UI_Manager::instance.get();
    LevelManager* level = LevelManager::instance.get();
    PlayerController* gang = level ? level->playerController.get() : nullptr;

    if (ui && ScreenOffersToGoOn(*ui)) {
        Tap(kScreenTapFrames);
        return;
    }
    if (ui && Shown(ui->tapToFight.get())) {
        Tap(kDuelTapFrames);
        return;
    }
    if (RunStarter* starter = engine::FindObjectOfType<RunStarter>(); starter && !starter->started && Shown(starter->hint.get())) {
        // A player reads the screen before tapping; the gang also sets up its formation in the level's
        // first frames.
        if (++startSeen_ >= kStartReadFrames) Tap(kScreenTapFrames);
        return;
    }
    startSeen_ = 0;
    if (gang && gang->isPlaying) {
        Steer(*gang);
        return;
    }
    Lift();
}

void Autoplay::Look(PlayerController& gang) {
    sights_.clear();
    riders_.clear();
    engine::Transform* holder = gang.playerHolder.get();
    if (!holder) return;
    const float holderX = holder->position().x;
    float tailZ = gang.transform().position().z;
    for (const engine::Ref<Bike>& ref : gang.bikes) {
        const Bike* bike = ref.get();
        if (!bike) continue;
        const engine::Collider* box = bike->GetComponent<engine::Collider>();
        const engine::Vec3 at = bike->transform().position();
        engine::Bounds b(at, {1.6f, 1, 2.4f});
        if (box) b = box->bounds();
        const Charcter_OnBike* rider = bike->charcter_OnBike.get();
        riders_.push_back({b.min().x - holderX, b.max().x - holderX, b.min().z, b.max().z, rider && rider->isGangLeader});
        tailZ = std::min(tailZ, b.min().z);
    }

    for (engine::SceneObject* o : engine::Engine::Get().objects()) {
        if (!o->activeInHierarchy()) continue;
        const std::string& tag = o->tag();
        Sight::Kind kind;
        if (tag == GameTags::obstacle) {
            // A hammer is seen as its gantry's whole width; its swinging head is part of it.
            if (!o->GetComponent<Obstacle>()) continue;
            if (o->GetComponent<Hammer_Obstacle>()) {
                const engine::Vec3 at = o->transform().position();
                if (at.z + 2 < tailZ) continue;
                sights_.push_back({Sight::Kind::Obstacle, at.x - kHammerReach, at.x + kHammerReach, at.z - 1.5f, at.z + 1.5f});
                continue;
            }
            kind = Sight::Kind::Obstacle;
        } else if (tag == GameTags::movingEnemy) {
            kind = Sight::Kind::Charger;
        } else if (tag == GameTags::gangGate) {
            kind = Sight::Kind::BikeGate;
        } else if (tag == GameTags::multiplier) {
            kind = Sight::Kind::CoinGate;
        } else if (tag == GameTags::cash) {
            kind = Sight::Kind::Cash;
        } else if (tag == GameTags::collectBike) {
            kind = Sight::Kind::WaitingBike;
        } else {
            continue;
        }
        const engine::Collider* box = o->GetComponent<engine::Collider>();
        if (!box || !box->enabled()) continue;  // a paid-out coin gate stays in sight, no longer counting
        const engine::Bounds b = box->bounds();
        if (b.max().z < tailZ - 1) continue;
        Sight s{kind, b.min().x, b.max().x, b.min().z, b.max().z};
        if (const Gate* gate = o->GetComponent<Gate>())
            s.change = kind == Sight::Kind::BikeGate ? Gate::BikesChange(gate->value) : Gate::CashChange(gate->value);
        sights_.push_back(s);
    }
}

// What aiming the gang at holder x costs: what each bike would run into and past on its way there (the
// holder glides to the aim, so a bike sweeps the road between where it is and where it is sent), the
// nearest things counting most.
float Autoplay::Cost(float x, const Glide& glide) const {
    float cost = kMoveCost * std::abs(x - glide.from);
    for (const Sight& s : sights_) {
        float hit = 0, gain = 0;
        for (const Rider& r : riders_) {
            if (s.farZ < r.back - kMargin) continue;  // behind this bike already
            // The bike is alongside the thing from its front reaching the near side until its back leaves
            // the far side.
            const float distance = std::max(0.0f, s.nearZ - r.front);
            const float closing = glide.speed * (s.kind == Sight::Kind::Charger ? kChargerClosing : 1.0f);
            const float t0 = distance / closing, t1 = (std::max(0.0f, s.farZ - r.back) + kMargin) / closing;
            const float x0 = glide.At(x, t0), x1 = glide.At(x, t1);
            const float left = std::min(x0, x1) + r.left, right = std::max(x0, x1) + r.right;
            const bool hazard = s.kind == Sight::Kind::Obstacle || s.kind == Sight::Kind::Charger ||
                                (s.change <= 0 && (s.kind == Sight::Kind::BikeGate || s.kind == Sight::Kind::CoinGate));
            const float weight = hazard ? Weight(distance, kHazardSure, kHazardFade) : Weight(distance, kPrizeSure, kPrizeFade);
            switch (s.kind) {
                case Sight::Kind::Obstacle:
                case Sight::Kind::Charger:
                    // A near miss counts for a little: the room kept is a wish, a touch is a loss.
                    if (Overlaps(left, right, s.left, s.right))
                        hit += weight * (r.leader ? kLeaderHit : kFollowerHit);
                    else if (Overlaps(left, right, s.left - kMargin, s.right + kMargin))
                        hit += weight * kNearMiss * (r.leader ? kLeaderHit : kFollowerHit);
                    break;
                case Sight::Kind::Cash:
                case Sight::Kind::WaitingBike:
                    if (Overlaps(left, right, s.left, s.right))
                        gain = std::max(gain, weight * (s.kind == Sight::Kind::Cash ? kCash : kWaitingBike));
                    break;
                case Sight::Kind::BikeGate:
                case Sight::Kind::CoinGate: {
                    // Only the leader's ride through a gate counts.
                    if (!r.leader || s.farZ < r.back) break;
                    const float per = s.kind == Sight::Kind::BikeGate ? kPerBike : kPerCoin;
                    const float centre = (x1 + (r.left + r.right) * 0.5f);
                    if (s.change > 0 && centre > s.left + kMargin && centre < s.right - kMargin)
                        gain = std::max(gain, weight * per * float(s.change));
                    else if (s.change <= 0 && Overlaps(left, right, s.left - kMargin, s.right + kMargin))
                        hit += weight * per * float(std::max(1, -s.change));
                    break;
                }
            }
        }
        cost += hit - gain;
    }
    return cost;
}

float Autoplay::Glide::At(float aim, float t) const {
    // The steering's critically damped glide towards the aim, from the holder's place and sideways speed.
    const float c1 = from - aim, c2 = velocity + omega * c1;
    return aim + (c1 + c2 * t) * std::exp(-omega * t);
}

void Autoplay::Steer(PlayerController& gang) {
    engine::Transform* holder = gang.playerHolder.get();
    if (!holder) return;
    Look(gang);
    const float holderX = holder->localPosition().x;
    // The finger's reach: the holder's range that keeps the gang's outermost bikes on the road.
    const float lo = gang.ClamedDistance.x - gang.minXpos, hi = gang.ClamedDistance.y - gang.maxXpos;
    const float from = std::min(lo, hi), to = std::max(lo, hi);
    const Glide glide{holderX, gang.refVelocity, 2 / std::max(gang.smoothTime, 0.01f), std::max(gang.speed, 1.0f)};
    float best = holderX, bestCost = Cost(holderX, glide);
    for (float x = from; x <= to + 1e-3f; x += kAimStep) {
        const float c = Cost(x, glide);
        if (c < bestCost) {
            bestCost = c;
            best = x;
        }
    }
    aim_ = best;
    // Only the middle half of the screen sweeps the range: fraction = (parameter + 0.5) / 2.
    const float t = std::abs(hi - lo) > 1e-4f ? std::clamp((best - lo) / (hi - lo), 0.0f, 1.0f) : 0.5f;
    const engine::Vec2 finger{float(engine::Screen::width()) * (t + 0.5f) * 0.5f,
                              float(engine::Screen::height()) * kFingerHeight};
    if (!fingerDown_) {
        InputInjector::TouchDown(kFinger, finger);
        fingerDown_ = true;
    } else {
        InputInjector::TouchMove(kFinger, finger);
    }
}

}  // namespace app
