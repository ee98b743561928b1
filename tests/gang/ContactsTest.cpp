// Track contacts: what a gang bike does with what it rides into (the tag table, first match wins), the
// bike and coin gates with their roundings, and the losses: the gang closes up after a lost follower, and
// the run is lost without bikes or without the leader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TrackFixture.h"
#include "platform/camera/VirtualCamera.h"

using engine::SceneObject;
using engine::Vec3;
using gang_testing::TrackScene;

namespace {

// Each test builds a TrackScene whose argument is the number of followers behind the leader, so
// TrackScene(1) is a gang of two. It then makes one bike meet one object, through the scene's
// touch helpers or by calling OnTriggerEnter itself, and reads the result from the gang's count,
// bike list and slots, the level's coins, the effects and the reports. Counts and slots are often
// read straight after the contact, while objects expected to disappear are held in a Ref and
// looked at after the world has stepped. The rows of the first table each get a fresh scene, so no
// contact affects the next.
struct Row {
    const char* what;
    std::string tag;
    bool byLeader;      // the leader's bike touches it, else the first follower's
    const char* ownTag; // the touching bike's tag
    int bikesAfter;     // the gang had 4
    bool otherGone;
    bool bikeGone;
    int cash;           // the level's count afterwards
};

TEST(GangContacts, TheOtherObjectsTagDecidesAndOnlyTheLeaderOpensGates) {
    // Both gate kinds share this value, so the leader's rows end at 4 + 2 = 6 bikes and 0 + 2 = 2
    // coins, while the follower's rows stay at 4 and 0.
    const float gateValue = 2;
    const std::vector<Row> rows = {
        {"obstacle", GameTags::obstacle, false, "bike", 3, false, true, 0},
        {"waiting bike (no bike on it: only re-tagged)", GameTags::collectBike, false, "bike", 4, false, false, 0},
        {"enemy rider", GameTags::enemy, false, "bike", 3, true, true, 0},
        {"cash, any bike", GameTags::cash, false, "bike", 4, true, false, 10},
        {"coin gate, follower", GameTags::multiplier, false, "bike", 4, false, false, 0},
        {"coin gate, leader", GameTags::multiplier, true, "bike", 4, false, false, 2},
        {"bike gate, follower", GameTags::gangGate, false, "bike", 4, false, false, 0},
        {"bike gate, leader", GameTags::gangGate, true, "bike", 6, false, false, 0},
        {"moving enemy", GameTags::movingEnemy, false, "bike", 3, true, true, 0},
        {"moving enemy, bike not yet tagged", GameTags::movingEnemy, false, "collectBike", 4, false, false, 0},
        {"end line", GameTags::end, true, "bike", 4, false, false, 0},
        {"untagged", "Untagged", true, "bike", 4, false, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TrackScene scene;
        Bike* bike = row.byLeader ? scene.leader : scene.Follower(0);
        // Setting the tag by hand lets one row touch a moving enemy with a bike still tagged
        // "collectBike", which must survive what destroys a "bike".
        bike->sceneObject().SetTag(row.ownTag);
        const bool gate = row.tag == GameTags::multiplier || row.tag == GameTags::gangGate;
        SceneObject& other = scene.Touch(*bike, row.tag, gate ? &gateValue : nullptr);
        // The Refs are taken before the step because the contact may destroy either object; a Ref
        // then tests false, whereas the plain reference and pointer must no longer be used.
        engine::Ref<SceneObject> otherRef = &other;
        engine::Ref<Bike> bikeRef = bike;
        scene.world.Step();

        EXPECT_EQ(scene.gang->bikesCount, row.bikesAfter);
        // The count and the list are separate members of the gang, so each is checked: a path that
        // changed one without the other would fail here.
        EXPECT_EQ(int(scene.gang->bikes.size()), row.bikesAfter);
        EXPECT_EQ(!otherRef, row.otherGone);
        EXPECT_EQ(!bikeRef, row.bikeGone);
        EXPECT_EQ(scene.level->inGameCollectedCoins, row.cash);
        EXPECT_TRUE(scene.gang->isPlaying);
        if (row.tag == GameTags::collectBike) {
            EXPECT_EQ(other.tag(), GameTags::bike);
            EXPECT_EQ(other.GetComponent<Bike>(), nullptr);  // a tagged object without a bike only changes tag
        }
    }
}

// With one follower, slots 0 and 1 are taken, which makes slot 2 the first empty one.
TEST(GangContacts, AWaitingBikeJoinsIntoTheFirstEmptySlot) {
    TrackScene scene(1);
    Bike& waiting = scene.MakeBike({4, 0, 12});
    scene.world.Step();
    scene.Follower(0)->OnTriggerEnter(waiting.sceneObject().AddComponent<engine::BoxCollider>());
    EXPECT_EQ(waiting.sceneObject().tag(), GameTags::bike);
    EXPECT_EQ(waiting.playerController.get(), scene.gang);
    EXPECT_EQ(scene.Slot(2), &waiting);
    EXPECT_EQ(scene.gang->bikesCount, 3);
    EXPECT_EQ(scene.label->text, "3");
}

// The same unjoined bike meets all four objects in turn, so surviving one contact must also leave
// it able to ignore the next.
TEST(GangContacts, AWaitingBikeReactsToNothingUntilItJoins) {
    TrackScene scene(0);
    Bike& waiting = scene.MakeBike({4, 0, 12});
    scene.world.Step();
    for (const std::string& tag : {GameTags::obstacle, GameTags::enemy, GameTags::cash, GameTags::bike}) {
        engine::Ref<SceneObject> other = &scene.Touch(waiting, tag);
        scene.world.Step();
        EXPECT_TRUE(other) << tag;
    }
    EXPECT_TRUE(waiting.sceneObject().activeSelf());
    EXPECT_EQ(scene.gang->bikesCount, 1);
}

TEST(GangContacts, ABikeGateAddsItsValueRoundedUpAndStays) {
    // Fractions go up to the next whole bike (2.5 gives 3, 0.5 gives 1) and whole values stay as
    // they are; the gang then has 2 + added bikes.
    for (const auto& [value, added] : std::vector<std::pair<float, int>>{{2.5f, 3}, {0.5f, 1}, {1, 1}, {3, 3}}) {
        SCOPED_TRACE(value);
        TrackScene scene(1);
        // The leader is moved away first so that the position check on the new bikes shows they
        // start at the leader.
        scene.leader->transform().SetPosition({2, 0, 20});
        engine::Ref<SceneObject> gate = &scene.TouchGate(*scene.leader, GameTags::gangGate, value);
        EXPECT_EQ(scene.gang->bikesCount, 2 + added);
        ASSERT_EQ(int(scene.gang->bikes.size()), 2 + added);
        for (int i = 0; i < added; ++i) {
            // New bikes are appended, so the first is at index 2 behind the leader and the one
            // follower; list index and slot number agree here because no slot was empty in
            // between.
            Bike* fresh = scene.gang->bikes[size_t(2 + i)].get();
            EXPECT_EQ(fresh->sceneObject().tag(), GameTags::bike);
            EXPECT_TRUE(fresh->sceneObject().prefab() == scene.level->gameData->MotorCollects[0]);
            EXPECT_EQ(fresh->playerController.get(), scene.gang);
            EXPECT_EQ(scene.Slot(size_t(2 + i)), fresh);
            EXPECT_EQ(fresh->transform().position(), Vec3(2, 0, 20));  // starts at the leader, then glides
        }
        scene.world.Step();
        ASSERT_TRUE(gate);
        EXPECT_TRUE(gate->GetComponent<engine::BoxCollider>()->enabled());
        for (int id = 0; id < 4; ++id) EXPECT_EQ(scene.Effect(id), nullptr);  // no burst for a bike gate
    }
}

TEST(GangContacts, ATakingBikeGateTakesFromTheEndAndNeverTheLeader) {
    TrackScene two(1);
    Bike* follower = two.Follower(0);
    engine::Ref<Bike> followerRef = follower;
    // The gate asks for three bikes from a gang of two: the one follower goes and the loss stops
    // at the leader, so the run continues.
    two.TouchGate(*two.leader, GameTags::gangGate, -3, {0, 0, 30});
    two.world.Step();
    EXPECT_FALSE(followerRef);
    ASSERT_EQ(two.gang->bikes.size(), 1u);
    EXPECT_EQ(two.gang->bikes[0].get(), two.leader);
    EXPECT_EQ(two.gang->bikesCount, 1);
    EXPECT_TRUE(two.gang->isPlaying);
    ASSERT_NE(two.Effect(0), nullptr);
    EXPECT_EQ(two.Effect(0)->transform().position(), Vec3(0, 0, 30));

    // -2.9 takes two (truncated), the last two in the list; 0 takes none.
    TrackScene four(3);
    // The first follower is the one expected to stay: of four bikes, the last two leave, and the
    // leader and this one remain.
    Bike* kept = four.Follower(0);
    four.TouchGate(*four.leader, GameTags::gangGate, -2.9f);
    ASSERT_EQ(four.gang->bikes.size(), 2u);
    EXPECT_EQ(four.gang->bikes[1].get(), kept);
    four.TouchGate(*four.leader, GameTags::gangGate, 0);
    EXPECT_EQ(four.gang->bikesCount, 2);
    EXPECT_NE(four.Effect(0), nullptr);
}

TEST(GangContacts, ACoinGatePaysItsValueTruncatedOnceAndGoesAway) {
    struct Case {
        float value;
        int cashAfter;  // from 10
        int effect;
    };
    // Starting from 10 coins, 5.9 pays 5 and -2.5 takes 2, both cut towards zero; -50 stops at 0
    // instead of going negative. A value of 0 shows effect 0, as the negative ones do, not effect
    // 3.
    for (const Case& c : std::vector<Case>{{5.9f, 15, 3}, {-2.5f, 8, 0}, {0, 10, 0}, {-50, 0, 0}}) {
        SCOPED_TRACE(c.value);
        TrackScene scene(1);
        scene.level->inGameCollectedCoins = 10;
        SceneObject& gate = scene.TouchGate(*scene.leader, GameTags::multiplier, c.value, {1, 2, 40});
        engine::Ref<SceneObject> gateRef = &gate;
        EXPECT_EQ(scene.level->inGameCollectedCoins, c.cashAfter);
        EXPECT_FALSE(gate.GetComponent<engine::BoxCollider>()->enabled());  // acts once
        for (int id = 0; id < 4; ++id) EXPECT_EQ(scene.Effect(id) != nullptr, id == c.effect) << id;
        EXPECT_EQ(scene.Effect(c.effect)->transform().position(), Vec3(1, 2, 40));

        // The two steps bracket the removal: the gate must still exist 1.6 s after the contact and
        // be gone by 1.7 s.
        scene.world.StepSeconds(1.6f);
        EXPECT_TRUE(gateRef);  // still in sight for a moment
        scene.world.StepSeconds(0.1f);
        EXPECT_FALSE(gateRef);
    }
}

TEST(GangContacts, ACoinGateAFollowerTouchedFirstIsStillCollectedByTheLeader) {
    TrackScene scene(2);
    const float value = 20;
    SceneObject& gate = scene.Thing(GameTags::multiplier, &value);
    auto& volume = *gate.GetComponent<engine::BoxCollider>();
    // A follower's touch must leave the collider enabled and the coins alone; if it used the gate
    // up, the leader arriving behind it would get nothing.
    scene.Follower(1)->OnTriggerEnter(volume);
    scene.world.Step();
    EXPECT_TRUE(volume.enabled());
    EXPECT_EQ(scene.level->inGameCollectedCoins, 0);
    scene.leader->OnTriggerEnter(volume);
    EXPECT_EQ(scene.level->inGameCollectedCoins, 20);
}

TEST(GangContacts, ALostFollowerIsReplacedFromTheEndOfTheGang) {
    TrackScene scene(3);  // slots 0..3 filled in joining order
    Bike* lost = scene.Follower(0);
    Bike* last = scene.Follower(2);
    // The position is copied before the contact, since the effect is later compared with where the
    // bike was lost.
    const Vec3 where = lost->transform().position();
    scene.Touch(*lost, GameTags::obstacle);
    // The bike from slot 3 fills the gap in slot 1, so the empty slot ends up at the back of the
    // formation.
    EXPECT_EQ(scene.Slot(1), last);
    EXPECT_EQ(scene.Slot(3), nullptr);
    EXPECT_EQ(scene.gang->bikesCount, 3);
    EXPECT_EQ(scene.label->text, "3");
    EXPECT_TRUE(scene.gang->isPlaying);
    ASSERT_NE(scene.Effect(1), nullptr);
    EXPECT_EQ(scene.Effect(1)->transform().position(), where + Vec3(0, 2.5f, 0));
}

TEST(GangContacts, LosingTheLeadersBikeToAnObstacleEndsTheRunWithBikesLeft) {
    TrackScene scene(5);
    scene.Touch(*scene.leader, GameTags::obstacle);
    EXPECT_FALSE(scene.gang->isPlaying);
    EXPECT_EQ(scene.gang->bikesCount, 5);
    EXPECT_TRUE(scene.gang->noGangLeader);
    EXPECT_EQ(scene.Slot(0), nullptr);  // nobody moves up into the leader's place
    EXPECT_EQ(scene.Reports(), (std::vector<std::string>{"GameFinished(false, 0)"}));

    // The rest of the row hits the bikes behind in the same step: the level hears of the loss once.
    scene.Touch(*scene.Follower(0), GameTags::obstacle);
    // The count still drops from 5 to 4 after the run has ended, but the second loss must not add
    // another report.
    EXPECT_EQ(scene.gang->bikesCount, 4);
    EXPECT_EQ(scene.Reports().size(), 1u);
}

TEST(GangContacts, AnEnemyTakingTheLeaderLeavesAGangWithoutALeader) {
    // The run goes on; the next bike to join fills the leader's slot but does not lead, and the gates no
    // longer open.
    {
        TrackScene scene(2);
        scene.Touch(*scene.leader, GameTags::enemy);
        scene.world.Step();
        EXPECT_TRUE(scene.gang->isPlaying);
        EXPECT_EQ(scene.gang->bikesCount, 2);
        EXPECT_EQ(scene.Slot(0), nullptr);
        Bike& waiting = scene.MakeBike({0, 0, 12});
        scene.world.Step();
        // With the leader gone, bikes[0] is a former follower; any bike of the gang can pick up a
        // waiting one.
        scene.gang->bikes[0]->OnTriggerEnter(waiting.sceneObject().AddComponent<engine::BoxCollider>());
        EXPECT_EQ(scene.Slot(0), &waiting);
        EXPECT_FALSE(waiting.charcter_OnBike->isGangLeader);
        // The flag clears because slot 0 is held again, even though the bike in it is not marked
        // as leader.
        EXPECT_FALSE(scene.gang->noGangLeader);
        scene.TouchGate(waiting, GameTags::gangGate, 3);
        // Two bikes plus the one that joined make 3; had the gate opened, its value of 3 would
        // have made 6.
        EXPECT_EQ(scene.gang->bikesCount, 3);
        scene.Touch(*scene.gang->bikes[1].get(), GameTags::obstacle);  // slot 0 is held: the gang closes up
        EXPECT_TRUE(scene.gang->isPlaying);
    }
    // An obstacle before anyone joins ends the run.
    {
        TrackScene scene(2);
        scene.Touch(*scene.leader, GameTags::enemy);
        scene.world.Step();
        // Slot 0 is still empty here, so the same obstacle contact that the gang survived above
        // now ends the run with one bike left.
        scene.Touch(*scene.gang->bikes[0].get(), GameTags::obstacle);
        EXPECT_FALSE(scene.gang->isPlaying);
        EXPECT_EQ(scene.gang->bikesCount, 1);
    }
}

// Losing the leader to an enemy does not end a run by itself, as the test above shows; here it is
// the count reaching 0 that does, and the loss is reported at once, without a step.
TEST(GangContacts, AnEnemyTakingTheLastBikeEndsTheRun) {
    TrackScene scene(0);
    scene.Touch(*scene.leader, GameTags::enemy);
    EXPECT_EQ(scene.gang->bikesCount, 0);
    EXPECT_FALSE(scene.gang->isPlaying);
    EXPECT_EQ(scene.Reports(), (std::vector<std::string>{"GameFinished(false, 0)"}));
}

}  // namespace
