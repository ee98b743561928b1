// The simulator's line for a level's end, as tools read it.
#include <gtest/gtest.h>

#include "app/common/LevelOutcome.h"

// The whole string is compared, so the test fixes field names, their order and the number format
// together. A field added to ToJson needs both expected strings changed.
TEST(LevelOutcomeTest, TheLevelEndLineHasEveryFieldInOrder) {
    app::LevelOutcome won;
    won.level = 12;
    won.won = true;
    won.cause = "fight";
    won.bikesAtFight = 14;
    won.rows = 2;
    won.reward = 131;
    won.prizeStep = 3;
    won.coins = 5000000000;  // beyond 32 bits
    // Comes out as 17.25, because the line carries two decimals; rounding and cutting off give the
    // same text here.
    won.homeSeconds = 17.254;
    won.gateBikes = 3;
    won.equippedMotor = 4;
    won.equippedCharacter = 2;
    EXPECT_EQ(app::ToJson(won),
              "{\"event\":\"levelEnd\",\"level\":12,\"won\":true,\"cause\":\"fight\",\"bikesAtFight\":14,\"rows\":2,"
              "\"reward\":131,\"prizeStep\":3,\"coins\":5000000000,\"homeSeconds\":17.25,\"gateBikes\":3,"
              "\"equipped\":{\"motor\":4,\"character\":2}}");
    // Fields left unset show the defaults: won is false and every count is 0.
    app::LevelOutcome lost;
    lost.level = 1;
    lost.cause = "baseExploded";
    // A whole number keeps its two decimals and prints as 25.00.
    lost.homeSeconds = 25;
    EXPECT_EQ(app::ToJson(lost),
              "{\"event\":\"levelEnd\",\"level\":1,\"won\":false,\"cause\":\"baseExploded\",\"bikesAtFight\":0,\"rows\":0,"
              "\"reward\":0,\"prizeStep\":0,\"coins\":0,\"homeSeconds\":25.00,\"gateBikes\":0,"
              "\"equipped\":{\"motor\":0,\"character\":0}}");
}
