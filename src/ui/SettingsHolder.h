#pragma once
// The settings window: two switches, sound and vibration. Each shows its state with a face sprite and a pair
// of on/off objects, applies at once (all audio muted through the listener volume; every vibration of the
// game blocked) and is stored at once ("volumeSaveID", "vibrationSaveID": 1 off, anything else on), so it
// holds for later levels and later runs of the app. The start step applies the stored switches; a holder on
// a window hidden at load starts the first time it is shown, so the scene keeps it on a live object.
#include <string_view>

#include "platform/Engine.h"
#include "platform/Routine.h"
#include "platform/ui/Sprite.h"

namespace engine {
class GroupFader;
class Image;
}  // namespace engine

class SettingsHolder : public engine::Component {
public:
    static constexpr std::string_view volumeSaveID = "volumeSaveID";        // preference key: 1 = off, else on
    static constexpr std::string_view vibrationSaveID = "vibrationSaveID";  // preference key: 1 = off, else on
    static constexpr int kWindowVibration = 35;   // ms, at open and close
    static constexpr float kCloseSeconds = 0.3f;  // the closing fade, real time

    engine::Sprite onSprite;                       // scene-set: a switch's face while on
    engine::Sprite OffSprite;                      // scene-set: ... while off
    engine::Ref<engine::Image> volumeImage;        // scene-set: the sound switch's face
    engine::Ref<engine::SceneObject> volumeOn;     // scene-set: shown while sound is on
    engine::Ref<engine::SceneObject> volumeOff;    // scene-set: shown while sound is off
    bool isVolumeOff = false;
    engine::Ref<engine::Image> vibrateImage;       // scene-set: the vibration switch's face
    engine::Ref<engine::SceneObject> vibrationOn;  // scene-set
    engine::Ref<engine::SceneObject> vibrationOff; // scene-set
    bool isVibrateOff = false;
    engine::Ref<engine::GroupFader> canvasGroup;   // scene-set: the window; its object opens and closes

    // Applies the stored switches: an off one shows its off face and mutes or blocks. On states are left
    // to the scene's layout, and nothing is written.
    void Start() override;

    // Button handlers, bound in the scene.
    void OpenSettings();           // 35 ms, "button", the window shown (its opacity untouched)
    void OnCloseSettingsButton();  // 35 ms, "button", then the window fades out over 0.3 s of real time
    void OnSoundButtonPressed();   // "button" first (so turning sound off cuts its own click), then toggles
    void OnVibrationButtonPressed();  // toggles (on buzzes 20 ms), then "button"

private:
    void ShowVolume(bool off);
    void ShowVibration(bool off);
    engine::Routine CloseFade();
};
