#pragma once
// The gang's calls into subsystems that are not in the game yet (audio and haptics, the camera rig, the
// screens, the home phase). Each is one function here so that the gang's own code reads as the game's
// rules; a body does nothing until its subsystem exists, and is then filled in with the real call.
#include <string_view>

class Bike;
class PlayerController;

namespace gang_links {

void Vibrate(int milliseconds);                    // Vibration::Vibrate: silent while vibration is off
void ActivateMoveTutorial();                       // UI_Manager::ActivateMoveTutorial
void DeactivateHomeItems();                        // HomeArena_Manager::DeactivateItems
void GoToPlayCamera();                             // CameraRig::GoToPLayCam
void ReleaseHomeBody(PlayerController& gang);      // PlayerHomeController::SetRigidBodyKinamtic(false)
void HandLeaderToHome(PlayerController& gang, Bike& leaderBike);  // PlayerHomeController::SetPlayerBike
void ShowTapToFight(bool shown);                   // UI_Manager::tapToFight shown or hidden

}  // namespace gang_links
