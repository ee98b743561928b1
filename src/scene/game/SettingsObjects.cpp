// The settings window and the main menu's gear that opens it. The window covers the screen with a dark
// backdrop; in its middle a panel with the sound and the vibration switch (each a big face that turns from
// green to grey, with its on or off icon and word) and a close cross. The switches' holder stays live all
// level, so the stored choices apply at every scene start; the window itself waits hidden.
//
// Canvas units as on the other screens: every button at least 110 high, nothing wider than 900, what must
// stay readable inside the safe area.
#include <functional>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/GroupFader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "scene/game/SceneParts.h"
#include "scene/game/UiParts.h"
#include "ui/SettingsFadeIn.h"
#include "ui/SettingsHolder.h"
#include "ui/UI_Manager.h"

namespace scene::game {
using namespace engine;

namespace {

const Color kOutline{0.1f, 0.12f, 0.2f, 0.9f};
const Color kOnRim = ColorFromHex(0x2b8a3e);
const Color kOffRim = ColorFromHex(0x495057);

Label& Words(SceneObject& parent, const std::string& text, Vec2 size, Vec2 at, float fontSize) {
    auto& label = Element(parent, text, {0.5f, 0.5f}, size, at).AddComponent<Label>();
    label.fontSize = fontSize;
    label.outlineWidth = 5;
    label.outlineColor = kOutline;
    label.SetText(text);
    return label;
}

void Glyph(SceneObject& parent, IconId icon, float size, Vec2 at, Vec2 anchor = {0.5f, 0.5f},
           Color colour = Colors::kWhite) {
    Icon(parent, icon, anchor, size, at, colour);
}

Button& Knob(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 at, Sprite face,
             unsigned colour) {
    auto& image = Element(parent, name, anchor, size, at).AddComponent<Image>();
    image.sprite = face;
    image.color = ColorFromHex(colour);
    return image.sceneObject().AddComponent<Button>();
}

// One switch: a face with the on state's icon and word and the off state's, one of them shown.
struct Switch {
    Ref<Image> face;
    Ref<SceneObject> on, off;
};
Switch BuildSwitch(SceneObject& panel, const std::string& name, float y, IconId onIcon, IconId offIcon,
                   const Sprite& onFace, std::function<void()> pressed) {
    Words(panel, name, {360, 110}, {-190, y}, 56);
    Button& button = Knob(panel, name + " switch", {0.5f, 0.5f}, {340, 150}, {190, y}, onFace, 0xffffff);
    button.onClick.AddListener(std::move(pressed));
    Switch s{Ref<Image>(*button.GetComponent<Image>()), {}, {}};
    for (bool isOn : {true, false}) {
        SceneObject& state = FullScreen(button.sceneObject(), isOn ? "On" : "Off");
        Glyph(state, isOn ? onIcon : offIcon, 96, {80, 0}, {0, 0.5f}, kOutline);
        Words(state, isOn ? "ON" : "OFF", {170, 110}, {55, 0}, 60).raycastTarget = false;
        state.SetActive(isOn);
        (isOn ? s.on : s.off) = Ref<SceneObject>(state);
    }
    return s;
}

}  // namespace

void BuildSettingsWindow() {
    SceneObject* canvas = FindObject("Canvas");
    SceneObject* menu = FindObject("Main menu");
    SceneObject* uiObject = FindObject("UI_Manager");
    UI_Manager* ui = uiObject ? uiObject->GetComponent<UI_Manager>() : nullptr;
    if (!canvas || !menu || !ui) {
        Log::Error("settings window: no canvas, main menu or UI_Manager to join");
        return;
    }

    SceneObject& holder = FullScreen(*canvas, "Settings window");
    auto& settings = holder.AddComponent<SettingsHolder>();
    settings.onSprite = Sprite::Rounded(70, 8, kOnRim);
    settings.OffSprite = Sprite::Rounded(70, 8, kOffRim);

    SceneObject& window = FullScreen(holder, "Window");
    window.AddComponent<Image>().color = {0.03f, 0.04f, 0.1f, 0.75f};  // takes the touches behind it
    settings.canvasGroup = Ref<GroupFader>(window.AddComponent<GroupFader>());
    window.AddComponent<SettingsFadeIn>();
    SceneObject& safe = FullScreen(window, "Safe area");
    safe.AddComponent<SafeArea>();

    auto& back = Element(safe, "Panel", {0.5f, 0.5f}, {860, 720}, {0, 0}).AddComponent<Image>();
    back.sprite = Sprite::Rounded(60, 8, ColorFromHex(0x1c2541));
    back.color = ColorFromHex(0x3a506b);
    SceneObject& panel = back.sceneObject();
    Words(panel, "SETTINGS", {700, 130}, {0, 250}, 92).color = ColorFromHex(0xffd43b);

    const Ref<SettingsHolder> ref(settings);
    Switch sound = BuildSwitch(panel, "SOUND", 40, IconId::SpeakerOn, IconId::SpeakerOff, settings.onSprite, [ref] {
        if (ref) ref->OnSoundButtonPressed();
    });
    settings.volumeImage = sound.face;
    settings.volumeOn = sound.on;
    settings.volumeOff = sound.off;
    Switch buzz = BuildSwitch(panel, "VIBRATION", -180, IconId::VibrationOn, IconId::VibrationOff, settings.onSprite,
                              [ref] {
                                  if (ref) ref->OnVibrationButtonPressed();
                              });
    settings.vibrateImage = buzz.face;
    settings.vibrationOn = buzz.on;
    settings.vibrationOff = buzz.off;

    Button& close = Knob(panel, "Close button", {1, 1}, {130, 130}, {-40, -40}, Sprite::Disc(6, ColorFromHex(0xa61e4d)),
                         0xf03e3e);
    Glyph(close.sceneObject(), IconId::Cross, 80, {0, 0});
    close.onClick.AddListener([ref] {
        if (ref) ref->OnCloseSettingsButton();
    });
    window.SetActive(false);
    ui->settingsWindow = Ref<SceneObject>(window);

    // The gear: bottom right of START, in the main menu's safe area.
    Button& gear = Knob(*menu, "Settings button", {1, 0}, {150, 150}, {-130, 220}, Sprite::Disc(6, ColorFromHex(0x1c2541)),
                        0x5c7cfa);
    Glyph(gear.sceneObject(), IconId::Gear, 100, {0, 0});
    gear.onClick.AddListener([ui = Ref<UI_Manager>(*ui)] {
        if (ui) ui->OnSettingsButtonPressed();
    });
}

}  // namespace scene::game
