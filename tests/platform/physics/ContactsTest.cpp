// Which pairs of colliders meet, when it is reported, to whom, and in which order; callbacks that switch
// colliders off or destroy objects while the reports run.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class ContactsTest : public PhysicsTest {};

// A kinematic "bike" with a trigger drives through a body-less "cash" trigger, leaves and comes back.
TEST_F(ContactsTest, EnterReportedOncePerOverlapAndAgainAfterReentering) {
    SceneObject& bike = Make("bike", Vec3(0, 0, -3));
    Body(bike);
    Box(bike, Vec3(1), true);
    Listen(bike, "bike");
    SceneObject& cash = Make("cash");
    Box(cash, Vec3(1), true);
    Listen(cash, "cash");

    Steps();
    EXPECT_EQ(TakeHeard(), Lines{});
    bike.transform().SetPosition(Vec3(0, 0, -0.5f));  // overlapping
    Steps();
    EXPECT_EQ(TakeHeard(), (Lines{"bike<cash", "cash<bike"}));
    for (float z : {-0.3f, 0.0f, 0.4f}) {  // still inside: nothing new
        bike.transform().SetPosition(Vec3(0, 0, z));
        Steps();
    }
    EXPECT_EQ(TakeHeard(), Lines{});
    bike.transform().SetPosition(Vec3(0, 0, 3));
    Steps(2);
    bike.transform().SetPosition(Vec3(0, 0, 0.2f));
    Steps();
    EXPECT_EQ(TakeHeard(), (Lines{"bike<cash", "cash<bike"}));
}

TEST_F(ContactsTest, CollidersOfOneBodyNeverPairWithEachOther) {
    SceneObject& gang = Make("gang");
    Body(gang);
    Box(gang, Vec3(2), true);
    Box(gang, Vec3(1));
    Listen(gang, "gang");
    SceneObject& bike = Make("bike", Vec3(0), &gang.transform());  // a child without a body of its own
    Box(bike, Vec3(1), true);
    Listen(bike, "bike");
    Steps(3);
    EXPECT_EQ(TakeHeard(), Lines{});

    // Another body does meet them (so the silence above is the rule, not a dead step).
    SceneObject& enemy = Make("enemy");
    Body(enemy);
    Box(enemy, Vec3(0.5f), true);
    Steps();
    EXPECT_EQ(TakeHeard(), (Lines{"gang<enemy", "gang<enemy", "bike<enemy"}));
}

struct PairCase {
    const char* name;
    bool firstBody, firstTrigger, secondBody, secondTrigger;
    const char* expected;  // "trigger", "collision" or "none"
};

TEST_F(ContactsTest, PairingRules) {
    const PairCase cases[] = {
        {"trigger vs body-less solid, trigger on a body", true, true, false, false, "trigger"},
        {"body-less trigger vs solid on a body", false, true, true, false, "trigger"},
        {"body-less solid vs solid on a body", false, false, true, false, "collision"},
        {"two bodies, both solid", true, false, true, false, "collision"},
        {"two bodies, both triggers", true, true, true, true, "trigger"},
        {"two body-less triggers", false, true, false, true, "none"},
        {"two body-less solids", false, false, false, false, "none"},
        {"body-less trigger vs body-less solid", false, true, false, false, "none"},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Heard().clear();
        SceneObject& a = Make("a");
        if (c.firstBody) Body(a);
        Box(a, Vec3(1), c.firstTrigger);
        Listen(a, "a");
        SceneObject& b = Make("b", Vec3(0.5f, 0, 0));
        if (c.secondBody) Body(b);
        Box(b, Vec3(1), c.secondTrigger);
        Listen(b, "b");
        Steps();
        std::string kind = c.expected;
        Lines expected;
        if (kind == "trigger") expected = {"a<b", "b<a"};
        if (kind == "collision") expected = {"a#b", "b#a"};
        EXPECT_EQ(TakeHeard(), expected);
    }
}

// The gang's controller sits on the body's object and hears only its own trigger; each bike (a child
// collider of the same body) hears its own contacts. Every enabled component of the object hears them.
TEST_F(ContactsTest, ReportsGoToEachCollidersOwnObject) {
    SceneObject& gang = Make("gang", Vec3(0, 0, 0));
    Body(gang);
    Box(gang, Vec3(1), true);
    Listen(gang, "gang");
    SceneObject& bike = Make("bike", Vec3(5, 0, 0), &gang.transform());
    Box(bike, Vec3(1), true);
    Listen(bike, "bike1");
    Listen(bike, "bike2");
    Listen(bike, "off").SetEnabled(false);
    SceneObject& cash = Make("cash", Vec3(5, 0, 0));
    Box(cash, Vec3(1), true);
    SceneObject& end = Make("end", Vec3(0, 0, 0.8f));
    Box(end, Vec3(1), true);
    Steps();
    EXPECT_EQ(TakeHeard(), (Lines{"gang<end", "bike1<cash", "bike2<cash"}));
}

// Reports go in the order the colliders were created, not the order the sweep along z finds them.
TEST_F(ContactsTest, PairsReportedInCreationOrder) {
    SceneObject& far = Make("far", Vec3(0, 0, 0.6f));
    Box(far, Vec3(1), true);
    SceneObject& bike = Make("bike");
    Body(bike);
    Box(bike, Vec3(1), true);
    Listen(bike, "bike");
    SceneObject& near = Make("near", Vec3(0, 0, -0.6f));
    Box(near, Vec3(1), true);
    SceneObject& mid = Make("mid");
    Box(mid, Vec3(1), true);
    Steps();
    EXPECT_EQ(TakeHeard(), (Lines{"bike<far", "bike<near", "bike<mid"}));
}

enum class Act { DisableOther, DeactivateOther, DestroyOther, DestroyOtherCollider, DisableOwn, DestroyOwn };

struct CallbackCase {
    const char* name;
    Act act;
    Lines heard;  // in the step where it happens
};

// The bike meets gate A and gate B in one step (A created first). Its reaction to A does something drastic;
// what must still be heard, and nothing may crash afterwards.
TEST_F(ContactsTest, CallbacksMaySwitchOffOrDestroyWhatTheyTouch) {
    const CallbackCase cases[] = {
        {"disable the gate's collider", Act::DisableOther, {"bike<A", "bike<B", "B<bike"}},
        {"deactivate the gate", Act::DeactivateOther, {"bike<A", "bike<B", "B<bike"}},
        {"destroy the gate", Act::DestroyOther, {"bike<A", "bike<B", "B<bike"}},
        {"destroy the gate's collider", Act::DestroyOtherCollider, {"bike<A", "bike<B", "B<bike"}},
        {"disable the bike's own collider", Act::DisableOwn, {"bike<A"}},
        {"destroy the bike", Act::DestroyOwn, {"bike<A"}},
    };
    for (const CallbackCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Heard().clear();
        SceneObject& bike = Make("bike", Vec3(0, 0, -5));
        Body(bike);
        BoxCollider& bikeBox = Box(bike, Vec3(1), true);
        Listener& reaction = Listen(bike, "bike");
        SceneObject& a = Make("A", Vec3(0.4f, 0, 0));
        BoxCollider& aBox = Box(a, Vec3(1), true);
        Listen(a, "A");
        SceneObject& b = Make("B", Vec3(-0.4f, 0, 0));
        Box(b, Vec3(1), true);
        Listen(b, "B");
        reaction.onTrigger = [&, act = c.act](Collider& other) {
            if (other.name() != "A") return;
            switch (act) {
                case Act::DisableOther: other.SetEnabled(false); break;
                case Act::DeactivateOther: other.sceneObject().SetActive(false); break;
                case Act::DestroyOther: Destroy(other.sceneObject()); break;
                case Act::DestroyOtherCollider: Destroy(other); break;
                case Act::DisableOwn: bikeBox.SetEnabled(false); break;
                case Act::DestroyOwn: Destroy(bike); break;
            }
        };
        Steps();
        bike.transform().SetPosition(Vec3(0));
        Steps();
        EXPECT_EQ(TakeHeard(), c.heard);
        Steps(3);  // nothing more, and nothing crashes once the destroyed things are gone
        EXPECT_EQ(TakeHeard(), Lines{});
        if (c.act == Act::DisableOther) {
            // Switched back on while still overlapping: that is a new contact.
            reaction.onTrigger = nullptr;
            aBox.SetEnabled(true);
            Steps();
            EXPECT_EQ(TakeHeard(), (Lines{"bike<A", "A<bike"}));
        }
    }
}

TEST_F(ContactsTest, InactiveAndDisabledCollidersTakeNoPart) {
    SceneObject& bike = Make("bike");
    Body(bike);
    Box(bike, Vec3(1), true);
    Listen(bike, "bike");
    SceneObject& off = Make("off");
    Box(off, Vec3(1), true).SetEnabled(false);
    SceneObject& hidden = Make("hidden");
    Box(hidden, Vec3(1), true);
    hidden.SetActive(false);
    Steps(2);
    EXPECT_EQ(TakeHeard(), Lines{});
    hidden.SetActive(true);
    Steps();
    EXPECT_EQ(TakeHeard(), Lines{"bike<hidden"});
}

// A re-parented collider belongs to its new ancestor's body from the next step on (a waiting bike that
// joins the gang stops meeting the gang's other bikes).
TEST_F(ContactsTest, JoiningABodyEndsContactsWithIt) {
    SceneObject& gang = Make("gang");
    Body(gang);
    SceneObject& leader = Make("leader", Vec3(0), &gang.transform());
    Box(leader, Vec3(1), true);
    Listen(leader, "leader");
    SceneObject& waiting = Make("waiting", Vec3(0, 0, 3));
    Box(waiting, Vec3(1), true);
    waiting.transform().SetPosition(Vec3(0, 0, 0.5f));
    Steps();
    EXPECT_EQ(TakeHeard(), Lines{"leader<waiting"});
    waiting.transform().SetParent(&gang.transform());
    SceneObject& cash = Make("cash", Vec3(0, 0, 0.5f));
    Box(cash, Vec3(0.2f), true);
    Steps();
    EXPECT_EQ(TakeHeard(), Lines{"leader<cash"});  // the joined bike now belongs to the gang's body
    Listen(waiting, "joined");
    Make("coin", Vec3(0, 0, 1.2f)).AddComponent<SphereCollider>().isTrigger = true;
    Steps();
    EXPECT_EQ(TakeHeard(), Lines{"joined<coin"});
}

// The sweep along z must find exactly the pairs that testing every pair finds, in the same order.
TEST_F(ContactsTest, SweepFindsWhatTestingEveryPairFinds) {
    Random::Seed(42);
    std::vector<Collider*> all;
    std::vector<Rigidbody*> bodyOf;
    for (int i = 0; i < 300; ++i) {
        SceneObject& o = Make("c" + std::to_string(i),
                              Vec3(Random::Range(-4.0f, 4.0f), Random::Range(-1.0f, 1.0f), Random::Range(0.0f, 60.0f)));
        o.transform().SetEulerAngles(Vec3(0, Random::Range(0.0f, 90.0f), 0));
        Rigidbody* body = i % 3 == 0 ? &Body(o) : nullptr;
        Collider* c = nullptr;
        switch (i % 4) {
            case 0: c = &Box(o, Vec3(Random::Range(0.2f, 2.0f), 1, Random::Range(0.2f, 3.0f)), true); break;
            case 1: c = &o.AddComponent<SphereCollider>(); break;
            case 2: c = &o.AddComponent<CapsuleCollider>(); break;
            default: {
                auto& edge = o.AddComponent<EdgeCollider2D>();
                edge.points = {{-1, 0}, {0, 0.5f}, {1.5f, 0}};
                edge.edgeRadius = 0.3f;
                c = &edge;
            }
        }
        c->isTrigger = i % 2 == 0;
        all.push_back(c);
        bodyOf.push_back(body);
        Listen(o, o.name());
    }
    Lines expected;
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            if (!bodyOf[i] && !bodyOf[j]) continue;
            if (!Physics::Overlap(*all[i], *all[j])) continue;
            const char* mark = all[i]->isTrigger || all[j]->isTrigger ? "<" : "#";
            expected.push_back(all[i]->name() + mark + all[j]->name());
            expected.push_back(all[j]->name() + mark + all[i]->name());
        }
    ASSERT_GT(expected.size(), 40u);  // a meaningful crowd
    // Kinematic bodies: nothing moves, so the first step's reports are the overlaps as placed.
    Steps();
    EXPECT_EQ(TakeHeard(), expected);
}

}  // namespace
}  // namespace physics_test
