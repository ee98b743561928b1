// The finish fight: numbers decide it when the riders land (the gang wins with fewer enemy followers than
// its bikes), follower pairs fall together, the leaders' duel holds the sequence until enough taps, and a
// win sends the survivors in rows of five to the multiplier points; a loss surrounds the leader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "FightFixture.h"
#include "platform/Random.h"

using engine::Ref;
using engine::Vec3;
using gang_testing::FightScene;

namespace {

int Existing(const std::vector<Ref<Charcter_OnBike>>& riders) {
    return int(std::count_if(riders.begin(), riders.end(), [](const Ref<Charcter_OnBike>& r) { return bool(r); }));
}

TEST(ChunkBy, SplitsIntoConsecutiveRunsTheLastOneShorter) {
    struct Case {
        int count, size;
        std::vector<size_t> rows;
    };
    for (const Case& c : {Case{0, 5, {}}, Case{1, 5, {1}}, Case{5, 5, {5}}, Case{6, 5, {5, 1}}, Case{7, 5, {5, 2}},
                          Case{12, 5, {5, 5, 2}}}) {
        SCOPED_TRACE(c.count);
        std::vector<int> source(size_t(c.count));
        for (int k = 0; k < c.count; ++k) source[size_t(k)] = k;
        const auto groups = PlayerController::ChunkBy(source, c.size);
        std::vector<size_t> sizes;
        int next = 0;
        for (const auto& g : groups) {
            sizes.push_back(g.size());
            for (int v : g) EXPECT_EQ(v, next++);  // source order kept
        }
        EXPECT_EQ(sizes, c.rows);
    }
}

// Won fights by their numbers: bikes against enemy riders (leaders included), the followers left over and
// the rows they make, each row ending at its own multiplier point with its riders at x -6, -3, 0, 3, 6.
TEST(Fight, AWinSendsTheSurvivorsInRowsOfFiveToTheMultiplierPoints) {
    struct Case {
        int bikes, enemyRiders, survivors, rows;
    };
    for (const Case& c : {Case{4, 4, 0, 0}, Case{5, 4, 1, 1}, Case{7, 2, 5, 1}, Case{8, 2, 6, 2},
                          Case{13, 2, 11, 3}, Case{14, 2, 12, 3}}) {
        SCOPED_TRACE(std::to_string(c.bikes) + " bikes against " + std::to_string(c.enemyRiders));
        FightScene scene(c.bikes, c.enemyRiders);
        const Vec3 followAt = scene.follow->transform().position();
        scene.gang->EnemyGangReached(*scene.enemies);
        ASSERT_TRUE(scene.FightToTheEnd());
        ASSERT_TRUE(scene.Reported(true));
        EXPECT_FALSE(scene.Reported(false));
        EXPECT_GE(scene.acceptedTaps, 5);
        EXPECT_LE(scene.acceptedTaps, 9);
        EXPECT_EQ(scene.gang->bikes.size(), size_t(c.bikes));  // the fight changes neither the list nor the count
        EXPECT_EQ(scene.gang->bikesCount, c.bikes);
        EXPECT_TRUE(scene.finishLook->activeSelf());
        EXPECT_FALSE(scene.hud->activeSelf());

        // The reward (factor drawn as 3) is 3 x bikes x rows, rows of 0 counting as 1.
        engine::Random::Script({0});
        ASSERT_TRUE(scene.StepUntil([&] { return scene.winPanel->sceneObject().activeSelf(); }));
        EXPECT_EQ(scene.winPanel->initialValue, 3 * c.bikes * std::max(c.rows, 1));
        EXPECT_EQ(engine::Random::ScriptRemaining(), 0u);

        // Every enemy rider is gone; the first followers fell in the pairs, the rest ride.
        EXPECT_EQ(Existing(scene.EnemyRiders()), 0);
        const auto& riders = scene.Riders();
        const int fallen = c.enemyRiders - 1;
        for (int k = 1; k <= fallen; ++k) EXPECT_FALSE(riders[size_t(k)]) << k;
        ASSERT_TRUE(riders[0]);  // the leader stays where he stood
        ASSERT_EQ(Existing(riders) - 1, c.survivors);
        ASSERT_TRUE(scene.StepUntil([&] {
            for (int k = 1 + fallen; k < c.bikes; ++k)
                if (std::abs(riders[size_t(k)]->transform().position().z - FightScene::kFinishZ) > 20) return false;
            return !engine::Tweens::ActiveCount();
        }));
        std::set<int> rowsSeen;
        for (int s = 0; s < c.survivors; ++s) {
            const Vec3 at = riders[size_t(1 + fallen + s)]->transform().position();
            const int row = s / 5, place = s % 5;
            rowsSeen.insert(row);
            EXPECT_NEAR(at.x, 3.0f * float(place) - 6, 1e-3f) << s;
            EXPECT_NEAR(at.z, FightScene::kFinishZ + 4 * float(row), 1e-3f) << s;
            EXPECT_NEAR(at.y, 0.1f, 1e-3f) << s;  // 0.2 below its point
            EXPECT_TRUE(FightScene::Posture(riders[size_t(1 + fallen + s)], Charcter_OnBike::kDance)) << s;
        }
        EXPECT_EQ(int(rowsSeen.size()), c.rows);
        EXPECT_TRUE(scene.gang->stopUpdate);
        const Vec3 followTo = c.rows ? scene.finish->endPlusPoints[size_t(c.rows - 1)]->position() : followAt;
        EXPECT_NEAR(glm::distance(scene.follow->transform().position(), followTo), 0, 1e-3f);
    }
}

TEST(Fight, MoreEnemyFollowersThanBikesLoseAndTheLeftoversSurroundTheLeader) {
    struct Case {
        int bikes, enemyRiders;
        int surrounding;  // enemy followers left after the pairs that close in on the leader
        int dancing;      // left over besides them, with the enemy leader
    };
    for (const Case& c : {Case{4, 5, 1, 0}, Case{2, 8, 4, 2}, Case{1, 2, 1, 0}}) {
        SCOPED_TRACE(std::to_string(c.bikes) + " bikes against " + std::to_string(c.enemyRiders));
        FightScene scene(c.bikes, c.enemyRiders);
        scene.gang->EnemyGangReached(*scene.enemies);
        ASSERT_TRUE(scene.FightToTheEnd());
        EXPECT_TRUE(scene.Reported(false));
        EXPECT_FALSE(scene.Reported(true));
        EXPECT_TRUE(scene.lossPanel->activeSelf());
        EXPECT_EQ(scene.acceptedTaps, 0);  // no duel: the prompt never showed
        EXPECT_FALSE(scene.tapToFight->activeSelf());
        EXPECT_FALSE(scene.gang->startfight);

        // The whole gang fell: its followers in the pairs, the leader to the enemies round him.
        EXPECT_EQ(Existing(scene.Riders()), 0);
        const auto& enemies = scene.EnemyRiders();
        ASSERT_TRUE(enemies[0]);
        EXPECT_TRUE(FightScene::Posture(enemies[0], Charcter_OnBike::kDance));
        const int paired = c.bikes - 1;
        for (int k = 1; k <= paired + c.surrounding; ++k) EXPECT_FALSE(enemies[size_t(k)]) << k;
        for (int k = paired + c.surrounding + 1; k < c.enemyRiders; ++k) {
            ASSERT_TRUE(enemies[size_t(k)]) << k;
            EXPECT_TRUE(FightScene::Posture(enemies[size_t(k)], Charcter_OnBike::kDance)) << k;
        }
        EXPECT_EQ(Existing(enemies), 1 + c.dancing);
        EXPECT_FALSE(scene.finishLook->activeSelf());
    }
}

// With equal numbers the decision is taken on the counts at landing: the enemy followers (3) are fewer than
// the bikes (4), so the duel opens; one more enemy rider and it does not.
TEST(Fight, TheDuelOpensTwoFramesAfterLandingAndOnlyOnAWin) {
    for (int enemyRiders : {4, 5}) {
        SCOPED_TRACE(enemyRiders);
        FightScene scene(4, enemyRiders);
        scene.gang->EnemyGangReached(*scene.enemies);
        EXPECT_FALSE(scene.gang->startfight);
        scene.world.Step(2);
        EXPECT_EQ(scene.gang->startfight, enemyRiders == 4);
        EXPECT_EQ(scene.tapToFight->activeSelf(), enemyRiders == 4);
        if (enemyRiders == 4) {
            EXPECT_GE(scene.gang->requiredHits, 5);
            EXPECT_LE(scene.gang->requiredHits, 9);
        }
    }
}

// Taps before the duel opens and during a punch do nothing; each accepted tap is one punch; the prompt
// shows for the whole duel and the sequence waits for it.
TEST(Fight, TheDuelCountsOnlyAcceptedTapsAndHoldsTheFightUntilTheLastPunch) {
    FightScene scene(3, 2);
    engine::InputInjector::Tap(FightScene::At(0.5f));  // before the fight: nothing to punch
    scene.world.Step();
    EXPECT_FALSE(scene.gang->stopFightHit);

    scene.gang->EnemyGangReached(*scene.enemies);
    ASSERT_TRUE(scene.StepUntil([&] { return scene.gang->startfight; }));
    const int needed = scene.gang->requiredHits;
    ASSERT_TRUE(scene.tapToFight->activeSelf());
    // Without taps the fight waits: the follower pair is long over, the win is not reported.
    scene.world.StepSeconds(6);
    EXPECT_FALSE(scene.Reported(true));
    EXPECT_EQ(scene.gang->requiredHits, needed);
    EXPECT_TRUE(scene.fightCam2->sceneObject().activeSelf());

    for (int punch = 0; punch < needed; ++punch) {
        ASSERT_TRUE(scene.tapToFight->activeSelf());
        engine::InputInjector::Tap(FightScene::At(0.5f));
        scene.world.Step();
        ASSERT_TRUE(scene.gang->stopFightHit);
        EXPECT_EQ(scene.gang->requiredHits, needed - punch - 1);
        engine::InputInjector::Tap(FightScene::At(0.3f));  // during the punch: ignored
        scene.world.Step();
        EXPECT_EQ(scene.gang->requiredHits, needed - punch - 1);
        ASSERT_TRUE(scene.StepUntil([&] { return !scene.gang->stopFightHit; }));
    }
    EXPECT_FALSE(scene.gang->startfight);
    EXPECT_FALSE(scene.tapToFight->activeSelf());
    ASSERT_TRUE(scene.StepUntil([&] { return scene.Reported(true); }));
    EXPECT_FALSE(scene.fightCam->sceneObject().activeSelf());
    EXPECT_FALSE(scene.fightCam2->sceneObject().activeSelf());
}

// An enemy rider who took the leader's bike on the track leaves the gang without its leader: the rider of
// the first bike left stands in for him in the fight (and is the one the taps make punch).
TEST(Fight, AGangWhoseLeaderWasTakenFightsWithTheFirstRiderLeft) {
    FightScene scene(4, 2);
    const Ref<Charcter_OnBike> standIn = scene.Riders()[1];
    Bike* leaderBike = scene.gang->bikes[0].get();
    scene.gang->PlayerHitEnemyBike(*leaderBike);  // what an enemy rider's contact does to the gang
    engine::Destroy(leaderBike->sceneObject());
    scene.world.Step();
    ASSERT_EQ(scene.gang->bikes.size(), 3u);
    EXPECT_EQ(scene.gang->bikesCount, 3);
    EXPECT_FALSE(scene.Reported(false));  // bikes are left: the run goes on

    scene.gang->EnemyGangReached(*scene.enemies);
    ASSERT_TRUE(scene.FightToTheEnd());
    EXPECT_TRUE(scene.Reported(true));
    ASSERT_TRUE(standIn);
    EXPECT_FALSE(scene.Riders()[2]);  // the first follower fell with the one enemy follower
    ASSERT_TRUE(scene.Riders()[3]);
    ASSERT_TRUE(scene.StepUntil([&] { return scene.gang->stopUpdate; }));
    // The stand-in stays where the leaders met; the survivor rides to the first point.
    ASSERT_TRUE(scene.StepUntil([&] { return !engine::Tweens::ActiveCount(); }));
    EXPECT_LT(standIn->transform().position().z, FightScene::kFinishZ - 50);
    EXPECT_NEAR(scene.Riders()[3]->transform().position().z, FightScene::kFinishZ, 1e-3f);
}

}  // namespace
