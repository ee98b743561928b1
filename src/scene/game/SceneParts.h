#pragma once
// The game scene's building, one file per subsystem; GameScene.cpp calls them in order. The order of
// the calls is the order the objects are created in, which is their awake and start order within one
// execution order, and fixes the handles the waiting bikes pick their riders by: add a new subsystem's
// objects after the ones it refers to.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Prefab.h"
#include "platform/SceneObject.h"
#include "scene/art/MotorArt.h"

class FinishLine;
class LevelManager;

namespace engine {
class VirtualCamera;
}

namespace scene::game {

// The motor styles in shop order: the level's motor templates and the motor shop list them alike.
inline constexpr art::MotorStyle kMotorStyles[] = {art::MotorStyle::Sport, art::MotorStyle::Chopper,
                                                   art::MotorStyle::Dirt, art::MotorStyle::Scooter,
                                                   art::MotorStyle::Cruiser};

// Templates.cpp: a template tagged `tag` whose root sits at `position` (a lane, say) and whose look
// `look` builds: an obstacle, a pickup, anything that needs no component of its own.
engine::Prefab LookPrefab(const std::string& name, const std::string& tag, engine::Vec3 position,
                          std::function<void(engine::SceneObject&)> look);

// The track's fixed objects, which the level manager lays the level out between.
struct TrackObjects {
    engine::Ref<engine::SceneObject> root;         // "Level"
    engine::Ref<engine::SceneObject> environment;  // the holder the layout fills
    engine::Ref<engine::SceneObject> start;        // where the layout begins
    engine::Ref<engine::SceneObject> end;          // where it stops
    engine::Ref<FinishLine> finishLine;
};

// CameraObjects.cpp: the run's sky and fog with the sun; the main camera and the run camera behind the gang.
void BuildLights();
engine::VirtualCamera& BuildCameras(engine::SceneObject& gangRoot);
// The rig with the menu's view of the base and the home camera behind the leader; the run camera waits
// inactive until the run.
void BuildCameraRig(engine::VirtualCamera& runCamera, engine::SceneObject& gangRoot);

// LevelObjects.cpp: the game state and the level manager, wired to the gang, the run camera and the track,
// with the gang's and the track's templates.
void BuildGameManager();
void BuildLevelManager(engine::SceneObject& gangRoot, engine::VirtualCamera& runCamera, const TrackObjects& track);

// ShopObjects.cpp: the shops of motors, riders and rival riders, first item of each owned and equipped.
void BuildShop();

// ShopScreenObjects.cpp: the shop panel and the bike showroom with their 3D stages, and the main menu's
// Shop button: after BuildHouseAdScreen (it takes the canvas, the UI manager and the level's templates).
void BuildShopScreens();

// EffectObjects.cpp: the pool of particle effects, one pool per effect id.
void BuildEffectPools();

// GangObjects.cpp: the gang with its formation points, default bike, count label and engine sound; and the
// level's gang templates (bike colours, riders, motors, waiting bikes, bike spawn points).
engine::SceneObject& BuildGang();
void AddGangTemplates(LevelManager& level);

// TrackObjects.cpp: the track's fixed objects, the scenery beside the road, and the level's obstacle,
// gate and cash templates.
TrackObjects BuildTrack();
// The scenery, in steps of a short moment each (a start-up spread over frames runs a few a frame): the
// road with its roadside, the looks (EnvironmentSteps), the road beyond. `track` is read as the steps run.
std::vector<std::function<void()>> ScenerySteps(std::shared_ptr<const TrackObjects> track);
void AddTrackTemplates(LevelManager& level);

// SceneryObjects.cpp: the looks of the run's world a level picks from (sky, fog, the stream's tint, a band
// of props), along `scenery` from z = 0 to `length`, in steps: the stream and the looks' holder, then one
// look a step. `scenery` is read as the steps run; ScenerySteps takes these.
std::vector<std::function<void()>> EnvironmentSteps(std::shared_ptr<const engine::Ref<engine::SceneObject>> scenery,
                                                    float length);

// EnemyObjects.cpp: the enemy gang waiting past the finish line, wired to the level manager.
void BuildEnemyGang(const TrackObjects& track);

// ScreenObjects.cpp: the canvas with the main menu, the in-game HUD, the loss and win screens and the
// fade; the UI manager and the ad manager.
void BuildScreens(engine::SceneObject& gangRoot);

// AudioObjects.cpp: the audio manager with the game's sounds and music (first level only: it survives scene
// loads), and the gang's engine loop pitched by its speed: after BuildGang.
void BuildAudio(engine::SceneObject& gangRoot);
// See scene::HandOutLaterSounds.
void HandOutSounds();
// Every sound the manager holds, with the volume it is heard at: its voice's (named sounds, the music) or
// the one its callers pass (voice-overs on the shared effects voice).
struct SoundLevel {
    enum class Table { Named, VoiceOver, Music };
    std::string name;
    float volume;
    Table table;
};
const std::vector<SoundLevel>& SoundLevels();

// SettingsObjects.cpp: the settings window with its sound and vibration switches, and the main menu's gear
// button that opens it: after BuildScreens, whose canvas and main menu it joins.
void BuildSettingsWindow();

// AdObjects.cpp: the house banner along the bottom of the safe area and the house ad's screen, last on the
// screens' canvas so that they cover them all; the ad manager's units and the break between levels.
inline constexpr float kBannerHeight = 120;  // canvas units; every button stands clear above it
void BuildHouseAdScreen();

// HomeObjects.cpp: the base around the gang's start (walls, door, floors, its pre-broken copy, item areas,
// gate and exit) with its manager and items, and the home controller on the gang's root (body, capsule,
// sparkle bursts, the HUD's joystick): after BuildScreens, whose joystick it takes.
void BuildHome(engine::SceneObject& gangRoot);

// ServiceObjects.cpp: the reminder scheduler with its texts and the analytics reporter.
void BuildServices();

}  // namespace scene::game
