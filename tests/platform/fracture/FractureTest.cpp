// Pre-broken models: the pieces fly apart, fall, shrink away and are destroyed; the intact model hides.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Harness.h"
#include "platform/fracture/Fracture.h"
#include "platform/fracture/FracturePiece.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Breaks a small model apart and follows its pieces through flight, fade and destruction. Each
// test may adjust the settings made in the setup, then calls Explode and steps the world at 60
// steps a second. The pieces are held through references that turn false once their object is
// destroyed, which is how the tests tell a finished piece from a living one. With the default
// settings here a piece starts to shrink after 1 s and is gone after 1.5 s.
class FractureTest : public ::testing::Test {
protected:
    // A holder at (0, 1, 0) with an intact model and four hidden pieces around it, one on each side.
    void SetUp() override {
        holder = &world.Create("base");
        holder->transform().SetPosition({0, 1, 0});
        intact = &world.Create("intact", *holder);
        const Vec3 offsets[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
        for (const Vec3& offset : offsets) {
            SceneObject& piece = world.Create("piece", *holder);
            piece.transform().SetLocalPosition(offset);
            // Starting at half size means the fade has to scale down from 0.5 and not from 1.
            piece.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
            piece.SetActive(false);
            pieces.push_back(Ref<SceneObject>(piece));
            // Kept in world space, because the explosion detaches the pieces and their local
            // positions then no longer relate to the holder.
            starts.push_back(piece.transform().position());
        }
        // The pieces root stays unset, so the pieces are looked for under the holder itself.
        fracture = &holder->AddComponent<Fracture>();
        fracture->intactModel = Ref<SceneObject>(intact);
        fracture->force = 6;
        fracture->fadeDelay = 1;
        fracture->fadeDuration = 0.5f;
    }

    TestWorld world;
    SceneObject* holder = nullptr;
    SceneObject* intact = nullptr;
    Fracture* fracture = nullptr;
    std::vector<Ref<SceneObject>> pieces;
    std::vector<Vec3> starts;
};

}  // namespace

TEST_F(FractureTest, PiecesFlyOutwardThenFallWhileTheIntactModelHides) {
    fracture->Explode();
    EXPECT_TRUE(fracture->exploded());
    EXPECT_FALSE(intact->activeSelf());
    for (auto& piece : pieces) {
        ASSERT_TRUE(piece);
        EXPECT_TRUE(piece->activeInHierarchy());
        EXPECT_EQ(piece->transform().parent(), nullptr);  // freed from the holder
        EXPECT_NE(piece->GetComponent<FracturePiece>(), nullptr);
    }

    world.Step(6);  // a tenth of a second: still rising, moving away from the centre
    Vec3 center(0, 1, 0);
    std::vector<float> peak(pieces.size(), 0);
    for (size_t i = 0; i < pieces.size(); ++i) {
        Vec3 now = pieces[i]->transform().position();
        Vec3 outward = starts[i] - center;
        // Each starting offset has length 1, so the dot product is the distance travelled straight
        // outward, whatever side the piece began on.
        EXPECT_GT(glm::dot(now - starts[i], outward), 0.1f) << "piece " << i;
        EXPECT_GT(now.y, starts[i].y) << "piece " << i;
        EXPECT_NE(pieces[i]->transform().rotation(), kIdentityQuat);  // spinning
    }
    // 6 + 54 steps bring the flight to 1 s, where the fade is only about to begin, so the pieces
    // still exist.
    world.Step(54);  // one second in: gravity has turned them downwards
    for (size_t i = 0; i < pieces.size(); ++i) {
        FracturePiece* flying = pieces[i]->GetComponent<FracturePiece>();
        ASSERT_NE(flying, nullptr);
        EXPECT_LT(flying->velocity.y, 0) << "piece " << i;
        Vec3 before = pieces[i]->transform().position();
        // This steps the whole world once per piece, so the last piece is checked four steps later
        // than the 60 already made. That is still well before step 90, when the pieces disappear.
        world.Step();
        EXPECT_LT(pieces[i]->transform().position().y, before.y) << "piece " << i;
    }
}

TEST_F(FractureTest, PiecesShrinkAwayAndAreDestroyedAfterTheFade) {
    fracture->Explode();
    // A quarter second into the half-second fade. An even shrink from 0.5 would give 0.25, and the
    // wide bounds below only ask for a size clearly between full and nothing.
    world.StepSeconds(1.25f);  // half-way through the fade
    for (auto& piece : pieces) {
        ASSERT_TRUE(piece);
        float scale = piece->transform().localScale().x;
        EXPECT_GT(scale, 0.1f);
        EXPECT_LT(scale, 0.4f);
    }
    // Reaches 1.55 s, just past the end of the fade at 1.5 s.
    world.StepSeconds(0.3f);
    for (auto& piece : pieces) EXPECT_FALSE(piece) << "still alive after the fade";
    // The holder itself stays; the intact model stays hidden.
    EXPECT_NE(FindObject("base"), nullptr);
    EXPECT_FALSE(intact->activeSelf());
}

TEST_F(FractureTest, ExplodingTwiceIsHarmless) {
    fracture->Explode();
    world.Step(10);
    // Taken right before the second call with no step in between, so the positions must match
    // exactly. A restart or a second component on a piece would show up here.
    std::vector<Vec3> midFlight;
    for (auto& piece : pieces) midFlight.push_back(piece->transform().position());
    fracture->Explode();
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i]->GetComponents<FracturePiece>().size(), 1u);
        EXPECT_EQ(pieces[i]->transform().position(), midFlight[i]);
    }
    world.StepSeconds(2);
    for (auto& piece : pieces) EXPECT_FALSE(piece);
    // The references are empty by now, so the call has to cope with pieces that no longer exist.
    fracture->Explode();  // after the pieces are gone, too
    world.Step();
}

TEST_F(FractureTest, AHiddenHolderWakesAndPiecesOutliveIt) {
    holder->SetActive(false);
    fracture->Explode();
    EXPECT_TRUE(holder->activeSelf());
    // The holder and fracture pointers must not be used after this, since the objects behind them
    // go away.
    Destroy(*holder);  // the base goes away at once; its pieces were freed and fly on
    world.Step(30);
    for (size_t i = 0; i < pieces.size(); ++i) {
        ASSERT_TRUE(pieces[i]);
        EXPECT_GT(glm::length(pieces[i]->transform().position() - starts[i]), 0.5f);
    }
    // The component that started the explosion is gone, so shrinking and destruction must be run
    // by the pieces themselves.
    world.StepSeconds(2);
    for (auto& piece : pieces) EXPECT_FALSE(piece);
}

TEST_F(FractureTest, PiecesLandOnTheFloorWhenThereIsOne) {
    fracture->hasFloor = true;
    fracture->floorHeight = 0.5f;
    // Keeps the pieces alive through the 180 steps, or 3 s, that follow.
    fracture->fadeDelay = 5;
    fracture->upwardsBias = 0;
    // A weak push with no upward part lets the pieces drop the half unit from y = 1 to the floor
    // and settle in the time given.
    fracture->force = 0.5f;
    fracture->Explode();
    for (int i = 0; i < 180; ++i) {
        world.Step();
        // Checked on every step, because a piece that dipped through the floor and was pushed back
        // would look correct at the end.
        for (auto& piece : pieces) ASSERT_GE(piece->transform().position().y, 0.5f);
    }
    for (auto& piece : pieces) {
        FracturePiece* flying = piece->GetComponent<FracturePiece>();
        EXPECT_NEAR(piece->transform().position().y, 0.5f, 0.02f);
        // Only the horizontal speed is measured, so the vertical velocity of a resting piece does
        // not matter here.
        EXPECT_LT(glm::length(Vec3(flying->velocity.x, 0, flying->velocity.z)), 0.01f);  // slid to a halt
    }
}

TEST_F(FractureTest, PiecesUnderAPiecesRootAndAWarningWithoutAny) {
    SceneObject& other = world.Create("other");
    auto& empty = other.AddComponent<Fracture>();
    // This object has no children, so there is nothing to break and a warning is expected.
    empty.Explode();
    EXPECT_TRUE(world.log.ContainsSubstring("has no pieces"));

    SceneObject& root = world.Create("shards", *holder);
    SceneObject& shard = world.Create("shard", root);
    // An explicit root replaces the search under the holder. The four pieces from the setup are
    // children of the holder but not of this root, so they must stay untouched.
    fracture->piecesRoot = Ref<SceneObject>(root);
    fracture->Explode();
    // No step has run since the explosion, so the plain reference to the shard is still valid.
    EXPECT_NE(shard.GetComponent<FracturePiece>(), nullptr);
    for (auto& piece : pieces) EXPECT_EQ(piece->GetComponent<FracturePiece>(), nullptr);  // not under the root
}
