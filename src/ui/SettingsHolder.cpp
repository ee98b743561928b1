/*
 * Each switch handler flips its flag, stores it under its key, redraws the switch through
 * ShowVolume or ShowVibration, applies it to the audio manager or to Vibration, and saves the
 * preferences last. Start goes the other way, from the stored value to the flag, the face and the
 * effect. Opening and closing act on the object of canvasGroup: opening only activates it, while
 * closing runs CloseFade, which deactivates it when the fade is over.
 */
#include "ui/SettingsHolder.h"

#include <string>

#include "audio/AudioManagerMain.h"
#include "audio/Vibration.h"
#include "platform/Math.h"
#include "platform/Time.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/GroupFader.h"
#include "platform/ui/Image.h"

namespace {

void PlayButton() {
    if (AudioManagerMain* audio = AudioManagerMain::instance.get()) audio->Play("button", false);
}

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

// The argument is the off state: true picks OffSprite and shows the off object. An unset reference
// is skipped, so a switch may lack a face or either object.
void SettingsHolder::ShowVolume(bool off) {
    if (engine::Image* face = volumeImage.get()) face->sprite = off ? OffSprite : onSprite;
    Show(volumeOn, !off);
    Show(volumeOff, off);
}

void SettingsHolder::ShowVibration(bool off) {
    if (engine::Image* face = vibrateImage.get()) face->sprite = off ? OffSprite : onSprite;
    Show(vibrationOn, !off);
    Show(vibrationOff, off);
}

void SettingsHolder::Start() {
    // Only 1 means off: any other stored value (a damaged or foreign one) leaves the switch on, and the next
    // press stores a clean 1.
    isVolumeOff = engine::Preferences::GetInt(volumeSaveID, 0) == 1;
    isVibrateOff = engine::Preferences::GetInt(vibrationSaveID, 0) == 1;
    if (isVolumeOff) {
        ShowVolume(true);
        if (AudioManagerMain* audio = AudioManagerMain::instance.get()) audio->DisableAudioLisner();
    }
    if (isVibrateOff) {
        ShowVibration(true);
        Vibration::DisableVibrate();
    }
}

void SettingsHolder::OnSoundButtonPressed() {
    PlayButton();
    isVolumeOff = !isVolumeOff;
    engine::Preferences::SetInt(volumeSaveID, isVolumeOff ? 1 : 0);
    ShowVolume(isVolumeOff);
    if (AudioManagerMain* audio = AudioManagerMain::instance.get()) {
        if (isVolumeOff)
            audio->DisableAudioLisner();
        else
            audio->EnableAudioLisner();
    }
    engine::Preferences::Save();
}

void SettingsHolder::OnVibrationButtonPressed() {
    isVibrateOff = !isVibrateOff;
    engine::Preferences::SetInt(vibrationSaveID, isVibrateOff ? 1 : 0);
    ShowVibration(isVibrateOff);
    if (isVibrateOff)
        Vibration::DisableVibrate();
    else
        Vibration::EnableVibrate();
    PlayButton();
    engine::Preferences::Save();
}

void SettingsHolder::OpenSettings() {
    Vibration::Vibrate(kWindowVibration);
    PlayButton();
    if (engine::GroupFader* window = canvasGroup.get()) window->sceneObject().SetActive(true);
}

void SettingsHolder::OnCloseSettingsButton() {
    Vibration::Vibrate(kWindowVibration);
    PlayButton();
    StartRoutine(CloseFade());
}

engine::Routine SettingsHolder::CloseFade() {
    const engine::NextFrame aFrame;
    float t = 0;
    for (;;) {
        // Time is added before the opacity is set, so the first step already fades. At t = 0.15
        // the share is 0.15 / 0.3 = 0.5 and the opacity 0.5.
        t += engine::Time::unscaledDeltaTime();
        // Looked up again each frame, because the window can go away while the routine waits; the
        // fade then simply ends.
        engine::GroupFader* window = canvasGroup.get();
        if (!window) co_return;
        window->SetAlpha(engine::Lerp(1.0f, 0.0f, t / kCloseSeconds));
        // Tested after the opacity is set, so the end of the fade is written before the window is
        // hidden.
        if (t >= kCloseSeconds) {
            window->sceneObject().SetActive(false);
            co_return;
        }
        co_await aFrame;
    }
}
