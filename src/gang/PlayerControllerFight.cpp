// PlayerController: the finish. The gang's trigger meets the end line (steering ends, the gang centres and
// rolls on) and then the enemy gang: every rider jumps off, numbers decide at once, follower pairs fight and
// vanish together, and the two leaders face each other in a tap duel that holds the sequence until the
// player has tapped enough. A won fight sends the survivors to the multiplier points
// (PlayerControllerMultiplier.cpp); a lost one surrounds the leader and ends the level.
#include <algorithm>
#include <cmath>

#include "audio/AudioManagerMain.h"
#include "audio/Vibration.h"
#include "camera/CameraRig.h"
#include "effects/MyObjectPool.h"
#include "game/GameTags.h"
#include "game/LevelManager.h"
#include "gang/Bike.h"
#include "gang/Charcter_OnBike.h"
#include "gang/PlayerController.h"
#include "hazards/EnemyHolder.h"
#include "hazards/FinishLine.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/rendering/ParticleSystem.h"
#include "ui/UI_Manager.h"

using engine::Ref;
using engine::Vec3;

namespace {
constexpr float kCentreTime = 0.6f;       // seconds the gang takes to reach the middle of the road
constexpr float kLeadersApart = 6;        // units between the two leaders along z
constexpr float kPairSpread = 10;         // a follower pair meets at a random x within ±this
constexpr float kPairMoveTime = 0.75f;    // seconds a follower pair takes to meet
constexpr float kPairGone = 2.25f;        // seconds after setting off that a pair vanishes
constexpr float kPairInterval = 0.2f;     // seconds between one pair setting off and the next
constexpr int kMostSurrounding = 4;       // enemies that close in on a beaten leader
constexpr float kSurroundRadius = 4;
constexpr float kSurroundGone = 3;        // seconds until the leader and the enemies round him vanish

void ShowTapToFight(bool shown) {
    UI_Manager* ui = UI_Manager::instance.get();
    if (ui && ui->tapToFight) ui->tapToFight->SetActive(shown);
}

void FightCams(bool first, bool second, bool state) {
    CameraRig* rig = CameraRig::instance.get();
    if (!rig) return;
    if (first) rig->StartFightCam1(state);
    if (second) rig->StartFightCam2(state);
}

// Riders that no longer exist leave the list.
void DropGone(std::vector<Ref<Charcter_OnBike>>& riders) {
    riders.erase(std::remove_if(riders.begin(), riders.end(), [](const Ref<Charcter_OnBike>& r) { return !r; }),
                 riders.end());
}
}  // namespace

void PlayerController::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& object = other.sceneObject();
    if (object.tag() == GameTags::end) {
        ReachedEndLine();
    } else if (object.tag() == GameTags::enemyHolder) {
        if (EnemyHolder* enemies = object.GetComponent<EnemyHolder>()) EnemyGangReached(*enemies);
    }
}

void PlayerController::ReachedEndLine() {
    isPlaying = false;
    endLineArea = true;  // the frame step keeps the gang rolling at `speed`, without steering
    Vibration::Vibrate(100);
    if (engine::Transform* holder = playerHolder.get()) engine::Tweens::LocalMoveX(*holder, 0, kCentreTime);
    if (LevelManager* level = LevelManager::instance.get()) level->EndLineReached();
}

void PlayerController::EnemyGangReached(EnemyHolder& enemyHolder) {
    Vibration::Vibrate(engine::Random::Looks().Range(175, 350));  // a whole number of ms, 175 to 349
    endLineArea = false;
    FightCams(true, false, true);
    StartRoutine(EnemyGroupHit(Ref<EnemyHolder>(enemyHolder)));
}

engine::Routine PlayerController::EnemyGroupHit(Ref<EnemyHolder> enemyHolder) {
    const engine::NextFrame aFrame;
    AudioManagerMain* audio = AudioManagerMain::instance.get();
    if (audio) {
        audio->StopSound(GameTags::MotorSFX);
        audio->Play(GameTags::FightSFX, false);
    }
    // The run's engine loop is the gang's own voice of "Motor": it falls silent with the fight too.
    if (engine::AudioSource* sound = engineSound.get()) {
        volumeTween_.Kill();
        sound->Stop();
    }

    std::vector<Ref<Charcter_OnBike>> enemyBikes;
    if (EnemyHolder* enemies = enemyHolder.get()) enemyBikes = enemies->PlayerHit();
    Ref<Charcter_OnBike> enemyLeader;
    if (!enemyBikes.empty()) {
        enemyLeader = enemyBikes.front();
        enemyBikes.erase(enemyBikes.begin());
    }

    std::vector<Ref<Charcter_OnBike>> charcter_OnBikes;
    charcter_OnBikes.reserve(bikes.size());
    Ref<Charcter_OnBike> gangLeader;
    for (const Ref<Bike>& ref : bikes) {
        Bike* bike = ref.get();
        if (!bike) continue;
        if (Charcter_OnBike* rider = bike->charcter_OnBike.get()) {
            if (rider->isGangLeader && !gangLeader)
                gangLeader = Ref<Charcter_OnBike>(*rider);
            else
                charcter_OnBikes.emplace_back(*rider);
        }
        bike->CallCharcterToLeaveBike();
    }
    // A gang whose leader an enemy rider took arrives without one: the rider of the first bike stands in
    // for him (he is the one the duel's taps make punch).
    if (!gangLeader && !charcter_OnBikes.empty()) {
        gangLeader = charcter_OnBikes.front();
        charcter_OnBikes.erase(charcter_OnBikes.begin());
    }
    co_await aFrame;

    for (const Ref<Charcter_OnBike>& rider : charcter_OnBikes)
        if (rider) rider->CallIdleTrigger();
    Vec3 leaderAt{0, 0, 0};
    if (Charcter_OnBike* leader = gangLeader.get()) {
        leader->CallIdleTrigger();
        leaderAt = leader->transform().position();
        leaderAt.y = 0.1f;
        leader->transform().SetPosition(leaderAt);
    }
    if (Charcter_OnBike* enemy = enemyLeader.get())
        enemy->transform().SetPosition({leaderAt.x, 1, leaderAt.z + kLeadersApart});
    co_await aFrame;

    // The numbers decide: fewer enemy followers than the gang's bikes wins.
    bool hasLost = false;
    if (int(enemyBikes.size()) < bikesCount) {
        if (Charcter_OnBike* enemy = enemyLeader.get()) enemy->CallRandomHitAnim();
        StartFightLeaders();
    } else {
        hasLost = true;
    }
    co_await aFrame;

    // Follower k fights enemy follower k at a random x beside the leaders; both vanish together.
    bool isFollowerFighting = false;
    for (size_t i = 0; i < enemyBikes.size(); ++i) {
        if (i >= charcter_OnBikes.size() || !charcter_OnBikes[i]) continue;
        Charcter_OnBike* ours = charcter_OnBikes[i].get();
        Charcter_OnBike* theirs = enemyBikes[i].get();
        if (Charcter_OnBike* leader = gangLeader.get()) leaderAt = leader->transform().position();
        const float x = engine::Random::Range(-kPairSpread, kPairSpread);
        engine::Tweens::Move(ours->transform(), {x, leaderAt.y, leaderAt.z}, kPairMoveTime);
        ours->CallHitAnim(1.3f);
        StartRoutine(EndFight(charcter_OnBikes[i], kPairGone));
        if (theirs) {
            engine::Tweens::Move(theirs->transform(), {x, leaderAt.y, leaderAt.z + 4}, kPairMoveTime);
            theirs->CallHitAnim(1.3f);
            StartRoutine(EndFight(enemyBikes[i], kPairGone));
        }
        isFollowerFighting = true;
        co_await engine::WaitSeconds(kPairInterval);
    }
    if (isFollowerFighting) {
        co_await engine::WaitSeconds(1.5f);
        co_await engine::WaitSeconds(1);
    }
    DropGone(enemyBikes);

    if (hasLost) {
        // The enemy followers left over close in on the leader from four sides.
        if (Charcter_OnBike* leader = gangLeader.get()) {
            const Vec3 p = leader->transform().position();
            const size_t around = std::min(enemyBikes.size(), size_t(kMostSurrounding));
            for (size_t b = 0; b < around; ++b) {
                Charcter_OnBike* enemy = enemyBikes[b].get();
                if (!enemy) continue;
                const float a = float(b) * 90.0f * engine::kDeg2Rad;
                engine::Transform& t = enemy->transform();
                const Vec3 to{p.x + kSurroundRadius * std::cos(a), p.y + t.position().y, p.z + kSurroundRadius * std::sin(a)};
                engine::Tweens::Move(t, to, 0.5f);
                const Vec3 facing{p.x - to.x, 0, p.z - to.z};  // about the vertical axis only
                engine::Tweens::Rotate(t, engine::LookRotation(facing), 0).SetDelay(0.5f);
                enemy->CallHitAnim(1.3f);
                StartRoutine(EndFight(enemyBikes[b], kSurroundGone));
            }
            leader->CallHitAnim(1.3f);
            StartRoutine(EndFight(gangLeader, kSurroundGone));
        }
        co_await engine::WaitSeconds(3.1f);
        DropGone(enemyBikes);
    }

    if (startfight) FightCams(false, true, true);
    while (startfight) co_await aFrame;  // the duel holds the sequence until the last punch
    FightCams(true, true, false);
    if (audio) audio->StopSound(GameTags::FightSFX);

    if (hasLost) {
        for (const Ref<Charcter_OnBike>& enemy : enemyBikes)
            if (enemy) enemy->CallDanceAnim();
        if (Charcter_OnBike* enemy = enemyLeader.get()) enemy->CallDanceAnim();
        co_await engine::WaitSeconds(1.5f);
        if (LevelManager* level = LevelManager::instance.get()) level->PlayerLossed();
        co_return;
    }

    // Won: the riders are off the enemy bikes, which leave the road. The holder lists every enemy bike of
    // the scene that took part (its copies' too).
    if (EnemyHolder* enemies = enemyHolder.get())
        for (const Ref<engine::Transform>& bike : enemies->bikes)
            if (engine::Transform* t = bike.get()) t->sceneObject().SetActive(false);
    if (enemyLeader) StartRoutine(EndFight(enemyLeader, 0));
    for (const Ref<Charcter_OnBike>& rider : charcter_OnBikes)
        if (rider) {
            rider->CallIdleTrigger();
            rider->CallDanceAnim();
        }
    Ref<FinishLine> fLine;
    if (LevelManager* level = LevelManager::instance.get()) fLine = level->finishLine;
    if (FinishLine* line = fLine.get())
        if (engine::SceneObject* shown = line->lineHolder.get()) shown->SetActive(true);
    co_await engine::WaitSeconds(0.5f);
    StartRoutine(MoveCharctersEndMultiplier(std::move(charcter_OnBikes), fLine));
}

engine::Routine PlayerController::EndFight(Ref<Charcter_OnBike> target, float time) {
    co_await engine::WaitSeconds(time);
    Charcter_OnBike* rider = target.get();
    if (!rider) co_return;
    if (MyObjectPool* pool = MyObjectPool::instance.get()) pool->SpawnParticleFromPool(2, rider->transform().position());
    engine::Destroy(rider->sceneObject());
}

void PlayerController::StartFightLeaders() {
    startfight = true;
    requiredHits = engine::Random::Range(5, 10);  // 5 to 9 punches
    ShowTapToFight(true);
}

void PlayerController::EndFightLeaders() {
    startfight = false;
    ShowTapToFight(false);
}

engine::Routine PlayerController::LeaderFightHit() {
    stopFightHit = true;
    requiredHits -= 1;
    Charcter_OnBike* leader = nullptr;
    if (!bikes.empty())
        if (Bike* first = bikes[0].get()) leader = first->charcter_OnBike.get();
    // The leader punches at double speed; the result is the punch's length.
    const float animationTime = leader ? leader->CallHitAnim(2) : 1.0f;
    engine::Ref<Charcter_OnBike> leaderRef = leader;

    co_await engine::WaitSeconds(0.1f);
    if (!punchVFX.empty()) {
        const int pick = engine::Random::Looks().Range(0, int(punchVFX.size()));
        if (engine::ParticleSystem* effect = punchVFX[size_t(pick)].get()) effect->Play();
    }
    co_await engine::WaitSeconds(animationTime - 0.1f);

    if (Charcter_OnBike* rider = leaderRef.get()) rider->CallIdleTrigger();
    stopFightHit = false;
    if (requiredHits <= 0) EndFightLeaders();
}
