#include "app/common/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ads/HouseAdScreen.h"
#include "economy/CurrencyManager.h"
#include "economy/ShopManager.h"
#include "game/GameTags.h"
#include "game/LevelManager.h"
#include "gang/Bike.h"
#include "gang/Charcter_OnBike.h"
#include "gang/PlayerController.h"
#include "hazards/Gate.h"
#include "hazards/Hammer_Obstacle.h"
#include "hazards/Obstacle.h"
#include "home/HomeArena_Manager.h"
#include "home/PlayerHomeController.h"
#include "platform/Engine.h"
#include "platform/Screen.h"
#include "platform/input/InputInjector.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "ui/UI_Manager.h"
#include "ui/WinPanel.h"

namespace app {

using engine::InputInjector;

namespace {
constexpr int kFinger = 1;
constexpr int kStickFinger = 2;
constexpr float kFingerHeight = 0.3f;  // of the screen height: low, clear of the gang
constexpr int kDuelTapFrames = 6;      // a punch lasts longer: taps meanwhile are simply ignored
constexpr int kScreenTapFrames = 30;
constexpr int kReadFrames = 30;        // half a second looking at a screen before pressing its button
constexpr int kWinReadFrames = 90;     // the win screen's reward and needle are worth a look
constexpr int kAdPatienceFrames = 180; // no ad shows for the bonus after 3 s: take the plain reward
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

// In the base, in world units: a bad item closer than this to the leader's path costs a detour, and one
// closer than `push` to the leader pushes him off.
constexpr float kBadRoom = 2.2f;
constexpr float kBadDetour = 12;
constexpr float kBadPush = 3;
constexpr float kStuckStep = 0.02f;  // moved less than this in a frame while pushed: something holds him
constexpr int kStuckFrames = 20;
constexpr int kDetourFrames = 25;

bool Shown(const engine::SceneObject* o) { return o && o->activeInHierarchy(); }

bool Overlaps(float a0, float a1, float b0, float b1) { return a0 < b1 && b0 < a1; }

float Weight(float distance, float sure, float fade) {
    if (distance <= sure) return 1;
    return std::exp(-(distance - sure) / fade);
}

// The first shown, pressable button on a screen (the screen itself or below it).
const engine::SceneObject* ShownButton(const engine::SceneObject* screen) {
    if (!Shown(screen)) return nullptr;
    const engine::Button* button = screen->GetComponentInChildren<engine::Button>();
    return button && Shown(&button->sceneObject()) && button->interactable() ? &button->sceneObject() : nullptr;
}

float DistanceToSegment(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
    const engine::Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 1e-6f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

engine::Vec2 Ground(const engine::Vec3& v) { return {v.x, v.z}; }
}  // namespace

void Autoplay::Tap(int waitFrames) {
    if (tapWait_ > 0) return;
    Lift();
    InputInjector::Tap({float(engine::Screen::width()) * 0.5f, float(engine::Screen::height()) * 0.5f});
    tapWait_ = waitFrames;
}

void Autoplay::Press(const engine::SceneObject& button) {
    if (tapWait_ > 0) return;
    const engine::RectTransform* rect = button.GetComponent<engine::RectTransform>();
    if (!rect) return;
    engine::Vec2 centre, size;
    float turn = 0;
    rect->ScreenPlacement(centre, size, turn);
    Lift();
    InputInjector::Tap(centre);
    tapWait_ = kScreenTapFrames;
}

void Autoplay::Lift() {
    if (fingerDown_) {
        InputInjector::TouchUp(kFinger);
        fingerDown_ = false;
    }
    if (stickDown_) {
        InputInjector::TouchUp(kStickFinger);
        stickDown_ = false;
    }
}

// The screens that wait for a press: the house ad, the win and loss screens, the main menu. A screen is
// read for a moment before its button is pressed, as a player would.
bool Autoplay::Screens(UI_Manager& ui) {
    const void* screen = nullptr;
    const engine::SceneObject* button = nullptr;
    int read = kReadFrames;
    if (const HouseAdScreen* ad = HouseAdScreen::instance.get(); ad && ad->showing()) {
        // Watched to the end: its close button appears once the countdown is over.
        screen = ad;
        button = ShownButton(ad->closeButton.get());
        adWaitFrames_ = 0;
    } else if (WinPanel* win = ui.winPanel.get(); win && Shown(&win->sceneObject())) {
        screen = win;
        read = kWinReadFrames;
        const engine::SceneObject* next = ShownButton(win->netLevelButton.get());
        const engine::SceneObject* bonus = ShownButton(win->doubleCoinsButton.get());
        if (watchAds && bonus && (!askedForAd_ || ++adWaitFrames_ < kAdPatienceFrames)) {
            button = askedForAd_ ? nullptr : bonus;
        } else {
            button = next;
        }
    } else if (Shown(ui.lossPanel.get())) {
        screen = ui.lossPanel.get();
        button = ShownButton(ui.lossPanel.get());
    } else if (Shop(ui)) {
        return true;
    } else if (Shown(ui.mainMenuHolder.get())) {
        screen = ui.mainMenuHolder.get();
        button = ShownButton(ui.mainMenuHolder.get());
    }
    if (!screen) {
        readScreen_ = nullptr;
        return false;
    }
    Lift();
    if (screen != readScreen_) {
        readScreen_ = screen;
        readFrames_ = 0;
    }
    if (button && ++readFrames_ >= read) {
        WinPanel* win = ui.winPanel.get();
        // The first press on an end screen leaves the level: it counts as played.
        const bool endScreen = (win && screen == win) || screen == ui.lossPanel.get();
        if (endScreen && leftScreen_ != screen && tapWait_ == 0) {
            leftScreen_ = screen;
            ++levelsPlayed_;
        }
        if (win && button == win->doubleCoinsButton.get()) askedForAd_ = true;
        Press(*button);
    }
    return true;
}

namespace {
// The shop's controls as the player sees them: shown, and pressable.
const engine::SceneObject* Pressable(const engine::Button* button) {
    return button && Shown(&button->sceneObject()) && button->interactable() ? &button->sceneObject() : nullptr;
}
const engine::SceneObject* NamedButton(const engine::SceneObject* screen, const std::string& name) {
    if (!screen) return nullptr;
    for (const engine::Button* button : screen->GetComponentsInChildren<engine::Button>())
        if (button->sceneObject().name() == name) return Pressable(button);
    return nullptr;
}
std::string ShownText(const engine::Label* label) { return label && Shown(&label->sceneObject()) ? label->text() : ""; }
}  // namespace

bool Autoplay::Shop(UI_Manager& ui) {
    ShopManager* shop = ShopManager::Instance();
    engine::SceneObject* panel = ui.shopPanel.get();
    if (shopStep_ == ShopStep::None) {
        const bool due = levelsPlayed_ > 0 && levelsPlayed_ % kLevelsPerShopVisit == 0 && visitedAfter_ != levelsPlayed_;
        if (!due || !panel || shop->shops.size() < 2 || !Shown(ui.mainMenuHolder.get())) return false;
        shopStep_ = ShopStep::Open;
        best_ = {};
    }
    Lift();
    if (tapWait_ > 0) return true;
    const engine::SceneObject* shopButton = NamedButton(ui.mainMenuHolder.get(), "Shop button");
    if (shopStep_ == ShopStep::Open) {
        if (Shown(panel)) {
            shopStep_ = ShopStep::Survey;
            surveyTab_ = 0;
            tabChosen_ = false;
        } else if (shopButton) {
            Press(*shopButton);
        } else {
            shopStep_ = ShopStep::None;  // no way into the shop on this menu
            visitedAfter_ = levelsPlayed_;
        }
        return true;
    }
    if (!Shown(panel)) {  // closed: the visit is over
        if (shopStep_ == ShopStep::Close) ++shopVisits_;
        shopStep_ = ShopStep::None;
        visitedAfter_ = levelsPlayed_;
        return false;
    }
    const int tab = shopStep_ == ShopStep::Survey ? surveyTab_ : best_.tab;
    const engine::SceneObject* tabButton = tab >= 0 && tab < int(shop->shops.size()) ? Pressable(shop->shops[size_t(tab)].tap.get()) : nullptr;
    const engine::SceneObject* next = NamedButton(panel, "Next");
    const std::string name = ShownText(shop->itemNameText.get());
    switch (shopStep_) {
    case ShopStep::Survey:
        if (!tabChosen_) {
            tabChosen_ = true;
            firstName_.clear();
            if (tabButton) Press(*tabButton);  // a tab already open cannot be pressed
            return true;
        }
        if (name == firstName_ || !next) {  // round the whole tab
            tabChosen_ = false;
            if (++surveyTab_ >= 2) shopStep_ = best_.tab >= 0 ? ShopStep::Go : ShopStep::Close;
            return true;
        }
        if (firstName_.empty()) firstName_ = name;
        if (const engine::SceneObject* buy = Pressable(shop->buyBtn.get())) {
            const int64_t price = std::atoll(ShownText(buy->GetComponentInChildren<engine::Label>()).c_str());
            if (best_.tab < 0 || price < best_.price) best_ = {tab, name, price};
        }
        Press(*next);
        return true;
    case ShopStep::Go:
        if (tabButton) {
            Press(*tabButton);
        } else if (name != best_.name) {
            if (next) Press(*next);
            else shopStep_ = ShopStep::Close;
        } else {
            shopStep_ = ShopStep::Buy;
        }
        return true;
    case ShopStep::Buy:
        if (const engine::SceneObject* buy = Pressable(shop->buyBtn.get())) Press(*buy);
        else shopStep_ = ShopStep::Equip;
        return true;
    case ShopStep::Equip:
        if (const engine::SceneObject* select = Pressable(shop->selectBtn.get())) Press(*select);
        else shopStep_ = ShopStep::Close;
        return true;
    default:
        if (const engine::SceneObject* close = NamedButton(panel, "Close")) Press(*close);
        return true;
    }
}

void Autoplay::Drive() {
    if (tapWait_ > 0) --tapWait_;
    UI_Manager* ui = UI_Manager::instance.get();
    LevelManager* level = LevelManager::instance.get();
    PlayerController* gang = level ? level->playerController.get() : nullptr;
    if (!ui) {
        Lift();
        return;
    }
    if (!Shown(ui->winPanel ? &ui->winPanel->sceneObject() : nullptr)) {
        askedForAd_ = false;
        adWaitFrames_ = 0;
    }
    if (Screens(*ui)) return;
    if (Shown(ui->tapToFight.get())) {
        Tap(kDuelTapFrames);
        return;
    }
    if (gang && gang->isPlaying) {
        if (stickDown_) Lift();
        Steer(*gang);
        return;
    }
    if (PlayerHomeController* home = level ? level->playerHomeController.get() : nullptr; home && home->isPlaying) {
        // More bikes at the gate for the run, when the wallet has enough for them.
        if (const engine::Button* extra = ui->extraBikes.get();
            extra && Shown(&extra->sceneObject()) && extra->interactable() && tapWait_ == 0) {
            Lift();
            Press(extra->sceneObject());
            return;
        }
        Walk(*home);
        return;
    }
    Lift();
}

// In the base: the stick is held where the finger first went down (the floating stick puts its base
// there) and pushed towards the next good item, round the bad ones; once the door is open, to the exit.
void Autoplay::Walk(PlayerHomeController& home) {
    HomeArena_Manager* arena = HomeArena_Manager::instance.get();
    UI_Manager* ui = UI_Manager::instance.get();
    engine::Joystick* stick = ui ? ui->joyStick.get() : nullptr;
    if (!arena || !stick || !Shown(&stick->sceneObject()) || tapWait_ > 0) return;

    const engine::Vec3 leader3 = home.transform().position();
    const engine::Vec2 leader = Ground(leader3);
    std::vector<engine::Vec2>& good = goodItems_;
    std::vector<engine::Vec2>& bad = badItems_;
    good.clear();
    bad.clear();
    const engine::Transform& items = arena->transform();
    for (int i = 0; i < items.childCount(); ++i) {
        const engine::Transform* child = &items.GetChild(i);
        const engine::SceneObject& item = child->sceneObject();
        if (!item.activeInHierarchy() || item.IsDestroyPending()) continue;
        if (item.tag() == GameTags::collectables) good.push_back(Ground(child->position()));
        else if (item.tag() == GameTags::bad) bad.push_back(Ground(child->position()));
    }

    bool haveTarget = false;
    engine::Vec2 target = leader;
    const engine::BoxCollider* door = arena->doorCollider.get();
    const engine::BoxCollider* exit = arena->startGameCollider.get();
    if (door && !door->enabled() && exit) {
        target = Ground(exit->bounds().center);
        haveTarget = true;
    } else {
        float best = 1e9f;
        for (const engine::Vec2& g : good) {
            float cost = glm::length(g - leader);
            for (const engine::Vec2& b : bad)
                if (DistanceToSegment(b, leader, g) < kBadRoom) cost += kBadDetour;
            if (cost < best) best = cost, target = g, haveTarget = true;
        }
    }

    engine::Vec2 want = haveTarget ? target - leader : engine::Vec2(0, 0);
    if (glm::length(want) > 1e-3f) want = glm::normalize(want);
    for (const engine::Vec2& b : bad) {
        const engine::Vec2 away = leader - b;
        const float d = glm::length(away);
        if (d > 1e-3f && d < kBadPush) want += away / d * (kBadPush - d) / kBadPush * 1.5f;
    }
    // Held by a wall or a door wing: a short detour to one side.
    const bool pushing = glm::length(want) > 1e-3f;
    if (pushing && glm::length(Ground(leader3 - lastLeader_)) < kStuckStep) {
        if (++stuckFrames_ > kStuckFrames) {
            detourFrames_ = kDetourFrames;
            detourSide_ = -detourSide_;
            stuckFrames_ = 0;
        }
    } else {
        stuckFrames_ = 0;
    }
    lastLeader_ = leader3;
    if (detourFrames_ > 0 && pushing) {
        --detourFrames_;
        const engine::Vec2 n = glm::normalize(want);
        want = engine::Vec2(-n.y, n.x) * detourSide_ + n * 0.3f;
    }

    // The stick's axes in the world: solve stick (h, v) with h * right + v * forward = want, on the ground.
    const engine::Vec2 right = Ground(home.horizontalDirection), forward = Ground(home.verticalDirection);
    const float det = right.x * forward.y - forward.x * right.y;
    engine::Vec2 input{0, 0};
    if (pushing && std::abs(det) > 1e-5f) {
        input = {(want.x * forward.y - forward.x * want.y) / det, (right.x * want.y - want.x * right.y) / det};
        const float m = std::max(std::abs(input.x), std::abs(input.y));
        if (m > 1e-4f) input /= m;  // a full push
    }

    const engine::RectTransform* zone = stick->GetComponent<engine::RectTransform>();
    if (!zone) return;
    engine::Vec2 centre, size;
    float turn = 0;
    zone->ScreenPlacement(centre, size, turn);
    const float reach = std::min(size.x, size.y) * 0.3f;
    if (!stickDown_) {
        if (!pushing) return;
        stickBase_ = centre;
        InputInjector::TouchDown(kStickFinger, stickBase_);
        stickDown_ = true;
        return;
    }
    InputInjector::TouchMove(kStickFinger, stickBase_ + input * reach);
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
