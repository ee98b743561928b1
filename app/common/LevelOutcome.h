#pragma once
// How a level ended, read from the game the way a player sees it: the win or the loss screen coming up,
// the gang's bikes and leader, the enemy gang it met, the reward shown and the wallet. The simulator
// prints it as one JSON line; the whole-scene tests read the same.
//
//   app::LevelOutcomeReader reader;
//   each frame, after the frame has run:
//       if (const app::LevelOutcome* end = reader.Observe()) ... (once per level)
#include <cstdint>
#include <string>

#include "platform/Engine.h"

class GameManager;

namespace app {

struct LevelOutcome {
    int level = 0;           // the level played
    bool won = false;
    std::string cause;       // "fight" (won or lost there), "noBikes", "leaderLost", "baseExploded"
    int bikesAtFight = 0;    // the gang's bikes when it met the enemy gang; 0 when it never got there
    int rows = 0;            // rows of five survivors of a won fight (the score multiplier); 0 on a loss
    int reward = 0;          // the coins the win screen shows; 0 on a loss
    int prizeStep = 0;       // the prize progress step after the level, 0..9
    int64_t coins = 0;       // the wallet's coins once the level closed
    double homeSeconds = 0;  // game seconds from Start to the leader's exit from the base (or the loss there)
    int gateBikes = 0;       // bikes parked at the base's gate when the run began (or the base was lost)
    int equippedMotor = 0;      // the shop's equipped motor and character once the level closed
    int equippedCharacter = 0;
    bool reachedEndLine = false;  // the gang got past the end line (not printed)
};

// {"event":"levelEnd","level":N,"won":...,"cause":"...","bikesAtFight":B,"rows":R,"reward":C,"prizeStep":P,
//  "coins":W,"homeSeconds":S,"gateBikes":G,"equipped":{"motor":M,"character":C}}
std::string ToJson(const LevelOutcome& outcome);

// Where the leader's bike of the loaded level stands in the level's motor list (the templates the shop's
// motors build), told by the template it was made from; -1 while there is no leader bike.
int LeaderMotorIndex();

class LevelOutcomeReader {
public:
    // Call once after every frame. Returns the outcome on the frame its screen comes up (once per scene
    // load), else nullptr. The pointer stays valid until the next call.
    const LevelOutcome* Observe();

    // The level being played so far (its number, whether the gang got past the end line).
    const LevelOutcome& current() const { return current_; }
    bool finished() const { return reported_; }

private:
    void Begin(GameManager& game);
    void Watch();

    engine::Ref<GameManager> game_;  // the scene load being watched
    LevelOutcome current_;
    bool reported_ = false;
    float endLineZ_ = 0;     // where the end line stands
    bool haveEndLine_ = false;
    int enemyRiders_ = 0;    // the enemy gang's riders, counted as it rode in
    double startedAt_ = -1;  // game time Start was pressed; -1 before
    bool leftBase_ = false;
};

}  // namespace app
