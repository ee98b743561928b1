// The screens: the canvas and its touch dispatcher, the UI manager with the level caption, and the
// "TAP TO RIDE" hint with the starter that hides it.
#include "gang/PlayerController.h"
#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputDispatcher.h"
#include "platform/ui/Label.h"
#include "scene/RunStarter.h"
#include "scene/art/MotorArt.h"
#include "scene/game/SceneParts.h"
#include "ui/SettingsHolder.h"
#include "ui/UI_Manager.h"

namespace scene::game {
using namespace engine;

void BuildScreens(SceneObject& gangRoot) {
    SceneObject& canvasObject = CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    CreateObject("EventSystem").AddComponent<InputDispatcher>();

    auto& ui = CreateObject("UI_Manager").AddComponent<UI_Manager>();
    SceneObject& levelText = CreateObject("Level number", &canvasObject.transform());
    auto& rect = levelText.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.5f, 1};
    rect.sizeDelta = {700, 120};
    rect.SetAnchoredPosition({0, -140});
    auto& label = levelText.AddComponent<Label>();
    label.fontSize = 86;
    label.outlineWidth = 6;
    label.outlineColor = {0.1f, 0.12f, 0.2f, 0.9f};
    label.shadowOffset = {0, -6};
    ui.levelNumberText.emplace_back(label);

    SceneObject& hint = CreateObject("Tap to ride", &canvasObject.transform());
    auto& hintRect = hint.AddComponent<RectTransform>();
    hintRect.anchorMin = hintRect.anchorMax = {0.5f, 0};
    hintRect.sizeDelta = {900, 120};
    hintRect.SetAnchoredPosition({0, 420});
    auto& hintLabel = hint.AddComponent<Label>();
    hintLabel.SetText("TAP TO RIDE");
    hintLabel.fontSize = 80;
    hintLabel.color = art::BikeColor(5);
    hintLabel.outlineWidth = 6;
    hintLabel.outlineColor = {0.1f, 0.12f, 0.2f, 0.9f};

    auto& starter = CreateObject("Run starter").AddComponent<RunStarter>();
    starter.gang = Ref<PlayerController>(gangRoot.GetComponent<PlayerController>());
    starter.hint = Ref<SceneObject>(hint);
}

void BuildSettings() { CreateObject("Settings").AddComponent<SettingsHolder>(); }

}  // namespace scene::game
