#pragma once
// The run-phase controller of the player's gang (one per scene, on the same object as the home-phase
// controller). It moves the gang forward along +z on its own, lets the finger steer it sideways within the
// road, leans every bike into the turn, carries the camera's follow target and the engine sound, and keeps
// the gang's formation: the slots built from the formation points, the joining and the closing up of bikes,
// and the gang's sideways extent that bounds the steering.
//
// Start order: the start step builds the formation slots, and the level manager's start step replaces the
// default bike and writes slot 0 (ChangeBikePrefab), so this type starts first (kExecutionOrder -100; the
// level manager keeps the default order 0 or anything above -100).
//
// Frame cost: the frame step allocates nothing; joins and losses may (the lists and the label's text).
//
// Losses: a bike knocked out by an obstacle leaves its slot and the gang closes up; a bike taken by an enemy
// rider leaves the list only. The run is lost when no bike is left or the leader's slot is empty after an
// obstacle loss.
//
// The finish: the gang's own trigger meets the end line (it stops steering and rolls on, centred) and then
// the enemy gang (the fight, decided by numbers, with the leaders' tap duel and the multiplier run of the
// survivors in rows of five).
#include <vector>

#include "gang/Connections.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Tween.h"
#include "platform/input/Touch.h"

namespace engine {
class Collider;
class Transform;
class WorldText;
class AudioSource;
class ParticleSystem;
}  // namespace engine

class Bike;
class Charcter_OnBike;
class EnemyHolder;
class FinishLine;

class PlayerController : public engine::Component {
public:
    static constexpr int kExecutionOrder = -100;

    // Scene-set values.
    engine::Ref<engine::Transform> camFollowObjecct;  // the virtual camera's follow target; shares the holder's parent frame
    engine::Ref<engine::Transform> playerHolder;      // parent of the gang's bikes; its local x is the steering position
    engine::Ref<Bike> defaultBike;                    // the scene's bike; only deactivated when the equipped one replaces it
    engine::Vec2 ClamedDistance{-15, 15};             // left (x) and right (y) steering bound, holder local x
    float movingForwardSpeed = 1;                     // cruising speed, units per second
    float smoothTime = 0.1f;                          // seconds, smoothing of the sideways move
    float thresHoldScreenPos = 2;                     // pixels a finger must move in a frame for the bikes to lean
    engine::Ref<engine::WorldText> bikesCountText;    // the gang-size label (in the bikes' frame)
    engine::Ref<engine::AudioSource> engineSound;     // engine loop of the run
    engine::Ref<engine::ParticleSystem> evovleVFX;    // plays when the leader evolves
    std::vector<engine::Ref<engine::ParticleSystem>> punchVFX;  // one plays per leader punch
    int bikesCount = 1;                               // the shown gang size; moves by one per join or loss
    std::vector<Connections> connectionsPoints;       // formation slots, built in the start step
    engine::Ref<engine::Transform> pointsHolder;      // parent of the formation points, in slot order
    engine::Vec2 xRandomRange{-1, 1};                 // sideways jitter of a joining bike
    engine::Vec2 zRandomRange{-2, 2};                 // lengthwise jitter of a joining bike

    // Run state.
    bool isPlaying = false;       // the run is active
    bool endLineArea = false;     // past the end line, rolling towards the enemy gang
    float speed = 0;              // current forward speed, units per second
    bool mouseDown = false;       // a finger is down and steers
    float screenWidth = 0;        // pixels, read in the start step
    engine::Touch touch;          // the touch read this frame
    engine::Vec3 startPos{0, 0, 0};    // finger at the previous touch frame (x, y, 0), pixels
    engine::Vec3 currentPos{0, 0, 0};  // finger at this touch frame (x, y, 0), pixels
    float lerpValue = 0;          // steering parameter from the finger's x (0..1 across the middle half)
    float originalLerpValue = 0;  // the finger's x as a fraction of the screen width
    engine::Vec2 newScreenRange{0, 0};  // (-0.5, 1.5) from the start step
    engine::Vec2 initialSize{0, 0};     // (0, 1) from the start step
    bool rotationDirectionRight = false;  // the finger moved right in the last touch frame
    bool canMoveBody = false;     // the finger moved more than thresHoldScreenPos in the last touch frame
    float refVelocity = 0;        // state of the sideways smoothing
    float newXPos = 0;            // holder local x computed this frame
    engine::Vec2 followTransformRange{0, 0};  // bounds of the follow target's local x: 0.6 x ClamedDistance
    std::vector<engine::Ref<Bike>> bikes;     // the gang in joining order; bikes[0] is the equipped bike
    float maxXpos = 0;            // right-most local x of the gang's bikes
    float minXpos = 0;            // left-most local x of the gang's bikes
    int homeCollectableCount = 0; // home-phase pickups
    int pointChildCount = 0;      // number of formation points
    bool formationReady = false;  // slot 0 holds the leader bike (one frame after the start step)
    bool stopUpdate = false;      // the frame step does nothing at all (multiplier run)
    bool startfight = false;      // the leader duel runs
    bool stopFightHit = false;    // a leader punch is under way
    int requiredHits = 0;         // punches left in the leader duel
    int requireCollectToSpawnFollower = 3;  // next pickup count that parks a gate bike
    engine::RoutineHandle waittoCalculateRotine;  // the pending extent recalculation
    bool noGangLeader = false;    // the leader's slot is empty

    void Start() override;
    void Update() override;
    // The gang's own trigger: "end" is the end line, "enemyHolder" the enemy gang (first match wins).
    void OnTriggerEnter(engine::Collider& other) override;

    // Steering (convoy).
    void StartPlaying();   // the home phase hands over: starts SPawnBikes
    void StopPlaying();    // ends the run smoothly: speed to 0 over 0.75 s, engine fades out over 1 s
    engine::Vec2 GetClampedDistance() const { return ClamedDistance; }
    void SetClampeddistance(engine::Vec2 value) { ClamedDistance = value; }  // the follow range stays
    // OutMin + (In - InMin) (OutMax - OutMin) / (InMax - InMin), unclamped.
    float Remap(float In, engine::Vec2 InMinMax, engine::Vec2 OutMinMax) const;

    // Formation.
    void ChangeBikePrefab();  // replaces the gang by one bike of the equipped motor, in slot 0
    void AddCollectableCharcter(Bike& collectedBike);  // joins a bike to the gang
    void CallBikesToReAlign();     // refills empty slots from the end of bikes
    void ReSetupMinMaxXPos();      // recomputes minXpos and maxXpos and recentres the label
    Connections* GetEmptyConnection();           // first empty slot, or nullptr
    Connections* GetBikeConnection(const Bike* value);  // first slot holding value, or nullptr
    void SetCountText(int value);
    void SetTextActiveState(bool value);
    void CallChangeBikesColors();
    void UpdateGangLeaderState();  // noGangLeader <- slot 0 is empty
    void CheckCurrentGangLeader(); // promotes slot 0's rider when the leader was missing

    // Losses (the bikes' contacts).
    void BikeHitObstacle(Bike& value);     // knocks value out; ends the run without bikes or without the leader
    void RemoveAmountOfBikes(int value);   // knocks out up to value bikes from the end, never the first one
    void PlayerHitEnemyBike(Bike& value);  // an enemy rider took value (the caller destroys both)
    void CallGameOver();                   // the run is lost (reported to the level once)

    // Home-phase pickups.
    void HomeCollectableCollected();  // counts a pickup (at most one per formation point), may evolve and park a bike
    void HomeBadItemCollected();      // takes one pickup back (never below 0)

    // The finish.
    void ReachedEndLine();  // steering ends, a 100 ms buzz, the gang centres over 0.6 s, the level sends the enemy
    void EnemyGangReached(EnemyHolder& enemyHolder);  // a 175..349 ms buzz, the gang stops, the fight begins
    // Leader duel (the tap that punches): 5 to 9 accepted taps, the prompt shown meanwhile.
    void StartFightLeaders();
    void EndFightLeaders();
    // Consecutive runs of chunkSize elements in source order, the last one possibly shorter; none for an
    // empty source.
    template <typename T>
    static std::vector<std::vector<T>> ChunkBy(const std::vector<T>& source, int chunkSize) {
        std::vector<std::vector<T>> groups;
        if (chunkSize <= 0) return groups;
        groups.reserve((source.size() + size_t(chunkSize) - 1) / size_t(chunkSize));
        for (size_t k = 0; k < source.size(); ++k) {
            if (k % size_t(chunkSize) == 0) groups.emplace_back().reserve(size_t(chunkSize));
            groups.back().push_back(source[k]);
        }
        return groups;
    }

    engine::Routine SetupConnectionPoints();
    engine::Routine SPawnBikes();
    engine::Routine CallRecalculaterAfterTime();
    engine::Routine LeaderFightHit();
    // The whole fight against the enemy gang touched; ends in the multiplier run or the level's loss.
    engine::Routine EnemyGroupHit(engine::Ref<EnemyHolder> enemyHolder);
    // Waits time seconds, raises the smoke puff (pooled effect 2) where target stands and destroys it.
    engine::Routine EndFight(engine::Ref<Charcter_OnBike> target, float time);
    // The survivors ride in rows of five to the finish line's multiplier points; reports the win.
    engine::Routine MoveCharctersEndMultiplier(std::vector<engine::Ref<Charcter_OnBike>> charcters,
                                               engine::Ref<FinishLine> fLine);

private:
    void Settle();
    void Lean(bool isRight);
    void StraightenBikes();
    void MoveForward();
    void Steer();

    bool RemoveFromList(const Bike& value);

    bool runLost_ = false;  // CallGameOver has reported the loss
    engine::Tween speedTween_;
    engine::Tween volumeTween_;
    engine::Tween labelTween_;
};
