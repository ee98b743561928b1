#include "gang/GangLinks.h"

// Not yet in the game: each body below becomes the named call once its subsystem is added.
namespace gang_links {

void Vibrate(int /*milliseconds*/) {}
void ActivateMoveTutorial() {}
void DeactivateHomeItems() {}
void GoToPlayCamera() {}
void ReleaseHomeBody(PlayerController& /*gang*/) {}
void HandLeaderToHome(PlayerController& /*gang*/, Bike& /*leaderBike*/) {}
void ShowTapToFight(bool /*shown*/) {}

}  // namespace gang_links
