// The run's light and the cameras: a sun over the sky and fog of the first environment, the main camera
// with its brain, the run camera that follows the gang, the menu's and the home phase's cameras, and the
// rig that switches between the cameras.
#include "camera/CameraRig.h"
#include "platform/Engine.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/rendering/Light.h"
#include "scene/art/TrackArt.h"
#include "scene/game/SceneParts.h"

namespace scene::game {
using namespace engine;

void BuildLights() {
    art::ApplyRunEnvironment(0);
    SceneObject& sun = CreateObject("Sun");
    sun.transform().SetRotation(Euler(48, -35, 0));
    sun.AddComponent<Light>();
}

VirtualCamera& BuildCameras(SceneObject& gangRoot) {
    SceneObject& cameraObject = CreateObject("Main Camera");
    cameraObject.SetTag(Camera::kMainCameraTag);
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 60;
    camera.farClipPlane = 170;  // just past the fog's end: what the fog hides costs nothing to draw
    cameraObject.AddComponent<CameraBrain>().defaultBlend = 1;

    // The run camera: behind and above the gang, looking down the road, framed for a portrait phone.
    Transform& follow = gangRoot.transform().Find("camFollowObjecct") ? *gangRoot.transform().Find("camFollowObjecct")
                                                                      : gangRoot.transform();
    SceneObject& run = CreateObject("Run camera");
    auto& vcam = run.AddComponent<VirtualCamera>();
    vcam.priority = 10;
    vcam.follow = Ref<Transform>(follow);
    vcam.lookAt = Ref<Transform>(follow);
    vcam.followOffset = {0, 22, -24};
    vcam.followDamping = {0.35f, 0.5f, 0.2f};
    vcam.lookAtOffset = {0, 0, 14};
    vcam.lookAtDamping = 0.2f;
    vcam.lens.fieldOfView = 60;
    vcam.lens.farClipPlane = 170;
    vcam.AddNoise().amplitudeGain = 0;  // the level manager shakes it on hits
    run.transform().SetPosition(gangRoot.transform().position() + vcam.followOffset);
    return vcam;
}

namespace {
// A close-up that waits switched off until the fight turns it on; it outranks the run camera while live.
VirtualCamera& FightCamera(const char* name, const VirtualCamera& runCamera, int priority, Vec3 offset,
                           Vec3 lookAtOffset) {
    SceneObject& object = CreateObject(name);
    auto& vcam = object.AddComponent<VirtualCamera>();
    vcam.priority = priority;
    vcam.follow = runCamera.follow;
    vcam.lookAt = runCamera.lookAt;
    vcam.followOffset = offset;
    vcam.followDamping = {0.4f, 0.4f, 0.4f};
    vcam.lookAtOffset = lookAtOffset;
    vcam.lookAtDamping = 0.2f;
    vcam.lens = runCamera.lens;
    object.SetActive(false);
    return vcam;
}
// The menu's view: the whole base from high behind it, the leader facing the player, the road beyond.
VirtualCamera& MainMenuCamera() {
    SceneObject& object = CreateObject("Menu camera");
    auto& vcam = object.AddComponent<VirtualCamera>();
    vcam.priority = 10;
    const Vec3 at{0, 30, -34}, target{0, 0, 2};
    object.transform().SetPosition(at);
    object.transform().SetRotation(LookRotation(target - at));
    vcam.lens.fieldOfView = 60;
    vcam.lens.farClipPlane = 170;
    return vcam;
}

// The home phase's view: above and behind the leader, following him round the base; framed for a
// portrait phone so the yard ahead of him shows. The rig widens it as he grows.
VirtualCamera& HomeCamera(SceneObject& gangRoot) {
    SceneObject& object = CreateObject("Home camera");
    auto& vcam = object.AddComponent<VirtualCamera>();
    vcam.priority = 10;
    vcam.follow = Ref<Transform>(gangRoot.transform());
    vcam.lookAt = Ref<Transform>(gangRoot.transform());
    vcam.followOffset = {0, 17, -15};
    vcam.followDamping = {0.3f, 0.3f, 0.3f};
    vcam.lookAtOffset = {0, 0, 4};
    vcam.lookAtDamping = 0.15f;
    vcam.lens.fieldOfView = 60;
    vcam.lens.farClipPlane = 170;
    object.transform().SetPosition(gangRoot.transform().position() + vcam.followOffset);
    object.SetActive(false);
    return vcam;
}
}  // namespace

void BuildCameraRig(VirtualCamera& runCamera, SceneObject& gangRoot) {
    SceneObject& rigObject = CreateObject("CameraRig");
    auto& rig = rigObject.AddComponent<CameraRig>();
    if (SceneObject* main = FindObject("Main Camera")) rig.mainCamera = Ref<Camera>(main->GetComponent<Camera>());
    // A fixed pose over the base's gate looking down the road, for the scene's direct camera moves.
    SceneObject& homeRun = CreateObject("Home run pose", &rigObject.transform());
    homeRun.transform().SetPosition({0, 24, -12});
    homeRun.transform().SetRotation(LookRotation(Vec3(0, 0, 40) - Vec3(0, 24, -12)));
    rig.cameraHomeRunPos = Ref<SceneObject>(homeRun);
    rig.playCam = Ref<VirtualCamera>(runCamera);
    rig.mainMenuCam = Ref<VirtualCamera>(MainMenuCamera());
    rig.homeCam = Ref<VirtualCamera>(HomeCamera(gangRoot));
    // The menu's view is live at load; the run camera waits until the run begins.
    runCamera.sceneObject().SetActive(false);
    // The fight seen from closer behind and above the gang, and the leaders' duel from its side, low.
    rig.fightCam = Ref<VirtualCamera>(FightCamera("Fight camera", runCamera, 20, {0, 15, -17}, {0, 0, 12}));
    rig.fightCam2 = Ref<VirtualCamera>(FightCamera("Duel camera", runCamera, 30, {7, 6, -7}, {0, 1.5f, 5}));
}

}  // namespace scene::game
