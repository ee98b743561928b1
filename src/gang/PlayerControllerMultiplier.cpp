// PlayerController: the multiplier run after a won fight. The surviving followers line up in rows of five
// across the road (x -6, -3, 0, 3, 6) and ride to the finish line's multiplier points, row r to point r;
// the number of rows is the level's score multiplier. The win is reported as the run begins.
#include "effects/VisualEffects_Canvas.h"
#include "game/LevelManager.h"
#include "gang/Charcter_OnBike.h"
#include "gang/PlayerController.h"
#include "hazards/FinishLine.h"
#include "platform/Engine.h"
#include "platform/rendering/WorldText.h"
#include "ui/UI_Manager.h"

using engine::Ref;

namespace {
constexpr int kRowLength = 5;
constexpr float kPlaceSpacing = 3;  // units between the places of a row
constexpr float kFirstPlace = -6;   // the left-most place's world x

float PlaceX(size_t j) { return kPlaceSpacing * float(j) + kFirstPlace; }
}  // namespace

engine::Routine PlayerController::MoveCharctersEndMultiplier(std::vector<Ref<Charcter_OnBike>> charcters,
                                                             Ref<FinishLine> fLine) {
    for (size_t k = charcters.size(); k-- > 0;)
        if (!charcters[k]) charcters.erase(charcters.begin() + std::ptrdiff_t(k));
    for (const Ref<Charcter_OnBike>& rider : charcters) rider->CallToMove();
    if (engine::WorldText* label = bikesCountText.get()) label->sceneObject().SetActive(false);
    co_await engine::NextFrame{};

    const std::vector<std::vector<Ref<Charcter_OnBike>>> bikersLists = ChunkBy(charcters, kRowLength);
    const int n = int(bikersLists.size());
    if (UI_Manager* ui = UI_Manager::instance.get())
        if (engine::SceneObject* hud = ui->inGameHolder.get()) hud->SetActive(false);
    // Every bike the gang had when the fight began, the leader's included; 0 rows when no follower survived.
    if (LevelManager* level = LevelManager::instance.get()) level->LevelCompleted(int(bikes.size()), n);

    for (const auto& row : bikersLists)
        for (size_t j = 0; j < row.size(); ++j)
            if (Charcter_OnBike* rider = row[j].get()) engine::Tweens::MoveX(rider->transform(), PlaceX(j), 0.5f);
    co_await engine::WaitSeconds(0.5f);

    const FinishLine* line = fLine.get();
    const float groundY = transform().position().y;
    for (size_t r = 0; r < bikersLists.size(); ++r) {
        // A row without a point has nowhere to go (the finish line carries enough of them for the largest gang).
        const engine::Transform* point = line && r < line->endPlusPoints.size() ? line->endPlusPoints[r].get() : nullptr;
        if (!point) continue;
        const engine::Vec3 at = point->position();
        const float d = 1.5f + 0.5f * float(r);  // later rows ride further and longer
        for (size_t j = 0; j < bikersLists[r].size(); ++j) {
            Charcter_OnBike* rider = bikersLists[r][j].get();
            if (!rider) continue;
            engine::Tweens::Move(rider->transform(), {PlaceX(j), groundY, at.z}, d);
            engine::Tweens::MoveY(rider->transform(), at.y - 0.2f, d - 0.9f).SetDelay(0.9f);
        }
    }
    co_await engine::NextFrame{};

    stopUpdate = true;
    if (n >= 1 && line && size_t(n) <= line->endPlusPoints.size())
        if (const engine::Transform* last = line->endPlusPoints[size_t(n) - 1].get())
            if (engine::Transform* follow = camFollowObjecct.get())
                engine::Tweens::Move(*follow, last->position(), 0.5f * float(n) + 0.5f);
    if (VisualEffects_Canvas* effects = VisualEffects_Canvas::instance.get()) effects->PlayBottomConffetti();
    co_await engine::WaitSeconds(0.3f * float(n));
    for (const Ref<Charcter_OnBike>& rider : charcters)
        if (rider) rider->CallDanceAnim();
}
