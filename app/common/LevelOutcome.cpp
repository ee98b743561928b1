/*
 * Follows a running level frame by frame and settles how it ended once the win or loss screen is
 * up. Observe drives it: a different game manager makes Begin start over, Watch gathers what can
 * no longer be read at the end, and the rest is filled in on the frame the screen shows. The fight
 * and base figures therefore depend on Observe having been called during the level. ToJson and
 * LeaderMotorIndex stand apart and use none of the reader's state.
 */
#include "app/common/LevelOutcome.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "economy/CurrencyManager.h"
#include "economy/ShopManager.h"
#include "game/GameManager.h"
#include "game/GameTags.h"
#include "game/LevelManager.h"
#include "gang/PlayerController.h"
#include "hazards/EnemyHolder.h"
#include "ui/UI_Manager.h"
#include "home/HomeArena_Manager.h"
#include "platform/Time.h"
#include "ui/WinPanel.h"

namespace app {

namespace {
constexpr int kRowSize = 5;  // survivors ride to the multiplier points in rows of five

bool Shown(const engine::SceneObject* screen) { return screen && screen->activeInHierarchy(); }

// Counts the references that test true, so empty entries in a list do not add to the number.
template <typename T>
int CountLive(const std::vector<engine::Ref<T>>& list) {
    return int(std::count_if(list.begin(), list.end(), [](const engine::Ref<T>& ref) { return bool(ref); }));
}
}  // namespace

std::string ToJson(const LevelOutcome& o) {
    char line[480];
    // The cause goes in without escaping, so it has to stay a plain word like the four that
    // Observe sets.
    std::snprintf(line, sizeof line,
                  "{\"event\":\"levelEnd\",\"level\":%d,\"won\":%s,\"cause\":\"%s\",\"bikesAtFight\":%d,\"rows\":%d,"
                  "\"reward\":%d,\"prizeStep\":%d,\"coins\":%" PRId64 ",\"homeSeconds\":%.2f,\"gateBikes\":%d,"
                  "\"equipped\":{\"motor\":%d,\"character\":%d}}",
                  o.level, o.won ? "true" : "false", o.cause.c_str(), o.bikesAtFight, o.rows, o.reward, o.prizeStep,
                  o.coins, o.homeSeconds, o.gateBikes, o.equippedMotor, o.equippedCharacter);
    return line;
}

int LeaderMotorIndex() {
    LevelManager* level = LevelManager::instance.get();
    PlayerController* gang = level ? level->playerController.get() : nullptr;
    // A gang is found through the level alone, so once gang is known to be set, level can be used
    // without its own test.
    if (!gang || gang->bikes.empty() || !gang->bikes[0] || !level->gameData) return -1;
    const std::string& built = gang->bikes[0]->sceneObject().name();
    const std::vector<engine::Prefab>& motors = level->gameData->Motors;
    // The bike is matched by name against the templates; if two share a name, the lower index is
    // returned.
    for (size_t i = 0; i < motors.size(); ++i)
        if (motors[i].name() == built) return int(i);
    return -1;
}

// Clears all that was gathered for the level before. An outcome pointer handed out earlier points
// at current_, so it shows the new level from here on. haveEndLine_ keeps the fallback z of 0 from
// being taken for a real line.
void LevelOutcomeReader::Begin(GameManager& game) {
    game_ = &game;
    current_ = {};
    current_.level = game.currentLevel;
    reported_ = false;
    enemyRiders_ = 0;
    startedAt_ = -1;
    leftBase_ = false;
    const engine::SceneObject* endLine = engine::FindWithTag(GameTags::end);
    haveEndLine_ = endLine != nullptr;
    endLineZ_ = endLine ? endLine->transform().position().z : 0;
}

// What can be seen while the level runs: whether the gang has got past the end line, and the two gangs'
// sizes while they roll towards each other (neither changes once they meet).
void LevelOutcomeReader::Watch() {
    LevelManager* level = LevelManager::instance.get();
    PlayerController* gang = level ? level->playerController.get() : nullptr;
    if (!gang) return;
    // The base: from Start (the level is playing) until the leader rides out, and the most bikes parked at its
    // gate (a loss there clears them before the screen shows).
    if (startedAt_ < 0 && level->isPlaying) startedAt_ = engine::Time::timeAsDouble();
    // The time is written before leftBase_ is set, so the frame in which the leader rides out
    // still counts. Started at 10.0 and seen in game play at 14.5, the base took 4.5 seconds;
    // after that neither figure changes.
    if (startedAt_ >= 0 && !leftBase_) {
        current_.homeSeconds = engine::Time::timeAsDouble() - startedAt_;
        if (HomeArena_Manager* arena = HomeArena_Manager::instance.get())
            current_.gateBikes = std::max(current_.gateBikes, CountLive(arena->bikesOnTheGate));
        leftBase_ = level->isInGamePlay;
    }
    if (gang->endLineArea ||
        (gang->isPlaying && haveEndLine_ && gang->transform().position().z >= endLineZ_))
        current_.reachedEndLine = true;
    if (gang->endLineArea) {
        current_.bikesAtFight = int(gang->bikes.size());
        if (EnemyHolder* enemies = level->enemyHolder.get()) enemyRiders_ = CountLive(enemies->bikes);
    }
}

const LevelOutcome* LevelOutcomeReader::Observe() {
    GameManager* game = GameManager::instance.get();
    LevelManager* level = LevelManager::instance.get();
    UI_Manager* ui = UI_Manager::instance.get();
    if (!game || !level || !ui) return nullptr;
    if (game_.get() != game) Begin(*game);
    // Leaving before Watch freezes the outcome once it has been reported.
    if (reported_) return nullptr;
    Watch();

    WinPanel* winPanel = ui->winPanel.get();
    const bool won = winPanel && Shown(&winPanel->sceneObject());
    if (!won && !Shown(ui->lossPanel.get())) return nullptr;

    LevelOutcome& o = current_;
    o.won = won;
    PlayerController* gang = level->playerController.get();
    // The order decides. A loss before game play began is the base's, whatever the bike counts
    // say; then a win or a recorded fight; then an empty gang. What remains is a gang that still
    // counts bikes but never met the enemy.
    if (!won && !level->isInGamePlay) o.cause = "baseExploded";
    else if (won || o.bikesAtFight > 0) o.cause = "fight";
    else if (!gang || gang->bikesCount <= 0) o.cause = "noBikes";
    else o.cause = "leaderLost";
    if (won) {
        // The riders beyond the enemy's count survive the pair fights.
        const int survivors = std::max(0, o.bikesAtFight - enemyRiders_);
        // Rounds up, so a part-filled row counts as one: 17 bikes against 6 riders leave 11
        // survivors, and (11 + 4) / 5 gives 3 rows. Even gangs leave 0 survivors and 0 rows.
        o.rows = (survivors + kRowSize - 1) / kRowSize;
        o.reward = winPanel->initialValue;
    }
    o.prizeStep = level->currentPrizeLevel;
    o.coins = CurrencyManager::instance()->Currency().coins;
    o.equippedMotor = ShopManager::Instance()->GetEquipID(ShopType::Motor);
    o.equippedCharacter = ShopManager::Instance()->GetEquipID(ShopType::Characters);
    reported_ = true;
    return &o;
}

}  // namespace app
