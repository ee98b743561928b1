#include "scene/RunStarter.h"

#include "economy/ShopManager.h"
#include "game/GameTags.h"
#include "game/LevelManager.h"
#include "gang/Bike.h"
#include "gang/Charcter_OnBike.h"
#include "gang/PlayerController.h"
#include "home/HomeArena_Manager.h"
#include "home/PlayerHomeController.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"

void RunStarter::Update() {
    if (started) return;
    if (engine::Input::GetMouseButtonDown(0)) tapped = true;
    // A tap in the level's very first frame waits for the formation: started earlier, the gang would
    // count its parked bikes before the formation resets its count to the leader alone.
    if (tapped) StartRun();
}

bool RunStarter::StartRun() {
    PlayerController* controller = gang.get();
    LevelManager* level = LevelManager::instance.get();
    if (!controller || controller->bikes.empty() || !controller->bikes[0] || !level || !level->gameData) return false;
    if (!controller->formationReady) return false;
    Bike& leaderBike = *controller->bikes[0];
    // The home phase parked the leader's bike and put him on foot; riding straight from the menu he takes
    // his bike back at the gang's own spot.
    if (PlayerHomeController* home = controller->GetComponent<PlayerHomeController>();
        home && home->bikeParent && home->playerBike.get() == &leaderBike) {
        leaderBike.transform().SetParent(&home->bikeParent->transform(), false);
        leaderBike.transform().SetLocalPosition({0, 0, 0});
        leaderBike.transform().SetLocalRotation(engine::kIdentityQuat);
        leaderBike.sceneObject().SetActive(true);
        engine::Transform* seat = leaderBike.charcterPos.get();
        if (Charcter_OnBike* rider = home->charcter_OnBike.get(); rider && seat) {
            rider->transform().SetParent(seat->parent(), true);
            rider->transform().SetLocalPosition(seat->localPosition());
            rider->transform().SetLocalRotation(engine::kIdentityQuat);
        }
    }
    // Nor does the gang leave through the base's door: the base goes at once.
    if (HomeArena_Manager* base = HomeArena_Manager::instance.get(); base && base->homeHolder)
        base->homeHolder->SetActive(false);
    // The leader normally got the equipped character at the level start (the home controller's
    // SetPlayerBike); a bike still without a rider gets it now.
    if (!leaderBike.charcter_OnBike) leaderBike.SetBikeAvatar();
    if (Charcter_OnBike* rider = leaderBike.charcter_OnBike.get()) {
        rider->isGangLeader = true;
        rider->RideBike();
    }
    // The followers the home phase would have parked at its gate, in two rows behind the leader.
    const auto& waiting = level->gameData->MotorCollects;
    int style = ShopManager::Instance()->GetEquipID(ShopType::Motor);
    if (style < 0 || style >= int(waiting.size())) style = 0;
    engine::Vec3 base = controller->transform().position();
    for (int i = 0; i < gateBikes && !waiting.empty(); ++i) {
        engine::Vec3 at = base + engine::Vec3(float(i % 3 - 1) * 5.0f, 0, -6.0f - 4.0f * float(i / 3));
        engine::SceneObject* parked = engine::Instantiate(waiting[size_t(style)], at, engine::kIdentityQuat);
        if (!parked) continue;
        parked->SetTag(GameTags::bikeOnGate);
        if (engine::Transform* marker = parked->transform().Find("Marker")) marker->sceneObject().SetActive(false);
    }
    started = true;
    if (hint) hint->SetActive(false);
    // The home phase's hand-over: the leader has left the base and the run starts.
    level->isInGamePlay = true;
    level->StartGamePlayerController();
    return true;
}
