#pragma once
// A small gang scene for the gang's tests: the controller object moving along +z, the bikes' holder, the
// camera's follow target and a row of formation points, plus bikes with a body, a handlebar, a trail and a
// rider. Nothing of the level is built: tests put the first bike into `bikes` themselves (what the level
// manager's ChangeBikePrefab does in the game).
#include <functional>
#include <vector>

#include "gang/Bike.h"
#include "gang/Charcter_OnBike.h"
#include "gang/PlayerController.h"
#include "platform/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputInjector.h"
#include "platform/rendering/Trail.h"
#include "platform/rendering/WorldText.h"
#include "platform/Harness.h"

namespace gang_testing {

class GangScene {
public:
    static constexpr int kScreenWidth = 1000;

    // pointXs: the local x of each formation point (z grows by -3 per point, behind the leader).
    explicit GangScene(const std::vector<float>& pointXs = {0, -3, 3, -6, 6}) {
        engine::InstallInput();
        engine::Screen::SetSize(kScreenWidth, 2000);
        gangObject = &world.Create("Gang");
        holder = &world.Create("Holder", *gangObject);
        follow = &world.Create("Follow", *gangObject);
        points = &world.Create("Points", *holder);
        label = &world.Create("Count", *holder).AddComponent<engine::WorldText>();
        for (size_t i = 0; i < pointXs.size(); ++i) {
            engine::SceneObject& p = world.Create("Point", *points);
            p.transform().SetLocalPosition({pointXs[i], 0, -3.0f * float(i)});
        }
        gang = &gangObject->AddComponent<PlayerController>();
        gang->playerHolder = &holder->transform();
        gang->camFollowObjecct = &follow->transform();
        gang->pointsHolder = &points->transform();
        gang->bikesCountText = label;
    }

    // A bike standing at `position` (world), not part of any gang, with all its parts.
    Bike& MakeBike(const engine::Vec3& position = {0, 0, 0}, const char* tag = "collectBike") {
        engine::SceneObject& root = world.Create("Bike");
        root.SetTag(tag);
        root.transform().SetPosition(position);
        engine::SceneObject& body = world.Create("Body", root);
        engine::SceneObject& bar = world.Create("Bar", body);
        engine::SceneObject& seat = world.Create("Rider", body);
        Bike& bike = root.AddComponent<Bike>();
        bike.bodyHolder = &body.transform();
        bike.steeringHolder = &bar.transform();
        bike.charcterPos = &seat.transform();
        bike.engineSkideMarks = &root.AddComponent<engine::Trail>();
        bike.charcter_OnBike = &seat.AddComponent<Charcter_OnBike>();
        return bike;
    }

    // The equipped bike, put in first before the first frame (the slots seat it one frame later).
    Bike& AddLeaderBike() {
        Bike& bike = MakeBike({0, 0, 0}, "bike");
        bike.transform().SetParent(&holder->transform(), false);
        bike.charcter_OnBike->isGangLeader = true;
        gang->bikes.emplace_back(&bike);
        return bike;
    }

    // Finger helpers: x is a fraction of the screen width.
    static engine::Vec2 At(float fraction) { return {fraction * kScreenWidth, 500}; }

    // Steps frames until `done` holds, for at most `seconds` of game time; false when it never did.
    bool StepUntil(const std::function<bool()>& done, float seconds = 10) { return world.StepUntil(done, seconds); }

    float HolderX() const { return holder->transform().localPosition().x; }
    float FollowX() const { return follow->transform().localPosition().x; }

    testing_support::TestWorld world;
    engine::SceneObject* gangObject = nullptr;
    engine::SceneObject* holder = nullptr;
    engine::SceneObject* follow = nullptr;
    engine::SceneObject* points = nullptr;
    engine::WorldText* label = nullptr;
    PlayerController* gang = nullptr;
};

}  // namespace gang_testing
