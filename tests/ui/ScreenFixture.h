#pragma once
// The screens in a small scene registered as scene 0, so a reload really loads it again: the game state,
// the level manager (its start step off) with a waiting-bike template, the base that parks bikes, the ad
// manager, the sounds "button" and "coin", and the screen flow with every holder and a win panel whose
// payout display is a template. Services are recording fakes; the wallet starts empty.
#include <string>
#include <vector>

#include "ads/MaxManager.h"
#include "audio/AudioManagerMain.h"
#include "audio/Vibration.h"
#include "economy/CurrencyManager.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/PlayerData.h"
#include "home/HomeArena_Manager.h"
#include "platform/Harness.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "support/services/FakeServices.h"
#include "ui/UI_Manager.h"
#include "ui/WinPanel.h"

namespace ui_testing {

inline constexpr const char* kRewardedUnit = "rewarded-1";

class Screens {
    using SceneObject = engine::SceneObject;

public:
    Screens() {
        Vibration::canVibrate = true;  // a switch of the whole app: an earlier test may have left it off
        world.engine().RegisterScene(0, "Screens", [this] { Build(); });
        world.engine().LoadSceneNow(0);
        CurrencyManager::instance();  // the wallet of the whole run, there before the first coin moves
    }

    // Steps until `done` holds (at most 10 s of game time).
    bool StepUntil(const std::function<bool()>& done, float seconds = 10) { return world.StepUntil(done, seconds); }
    int64_t Coins() const { return CurrencyManager::instance()->Currency().coins; }
    bool Shown(const engine::Ref<SceneObject>& o) const { return o && o->activeSelf(); }
    bool SoundPlaying(const std::string& name) const {
        for (const SoundClips& sound : AudioManagerMain::instance->soundClips)
            if (sound.clipName == name) return sound.audioSource && sound.audioSource->isPlaying();
        return false;
    }
    int Reports(const std::string& line) const { return services.publisherKit.Count(line); }

    testing_support::TestWorld world;
    engine::FakeServices services;
    int loads = 0;  // scene loads so far, the first included
    UI_Manager* ui = nullptr;
    WinPanel* panel = nullptr;
    LevelManager* level = nullptr;
    HomeArena_Manager* home = nullptr;
    GameManager* game = nullptr;

private:
    SceneObject& Child(SceneObject& parent, const std::string& name) { return world.Create(name, parent); }
    template <typename T>
    T& Part(SceneObject& parent, const std::string& name) {
        SceneObject& o = Child(parent, name);
        o.AddComponent<engine::RectTransform>();
        return o.AddComponent<T>();
    }

    void Build() {
        ++loads;
        game = &world.Create("Game").AddComponent<GameManager>();
        level = &world.Create("Level").AddComponent<LevelManager>();
        level->SetEnabled(false);  // its own start step would lay out a whole track
        level->gameData = std::make_shared<PlayerData>();
        level->gameData->MotorCollects = {engine::Prefab("Waiting", nullptr)};
        home = &world.Create("Base").AddComponent<HomeArena_Manager>();

        auto& ads = world.Create("Ads").AddComponent<MaxManager>();
        ads.sdkKey = "key-1";
        ads.Android_rewarded = kRewardedUnit;

        SceneObject& audioObject = world.Create("Audio");
        audioObject.SetActive(false);
        auto& audio = audioObject.AddComponent<AudioManagerMain>();
        for (const char* name : {"button", "coin"})
            audio.soundClips.push_back(
                {engine::AudioClip::FromFloat(name, std::vector<float>(8000, 0.1f), 1, 8000), name, 1, {}});
        audioObject.SetActive(true);

        SceneObject& canvas = world.Create("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        ui = &canvas.AddComponent<UI_Manager>();
        ui->levelNumberText = {&Part<engine::Label>(canvas, "Level")};
        ui->mainMenuHolder = &Child(canvas, "Menu");
        SceneObject& hud = Child(canvas, "HUD");
        hud.SetActive(false);
        ui->inGameHolder = &hud;
        for (engine::Ref<SceneObject>* holder : {&ui->lossPanel, &ui->uiBlocker, &ui->shopPanel, &ui->settingsWindow}) {
            SceneObject& o = Child(canvas, "Screen");
            o.SetActive(false);
            *holder = &o;
        }
        ui->extraBikes = &Part<engine::Button>(hud, "Extra bikes");
        ui->extraBikes->onClick.AddListener([flow = engine::Ref<UI_Manager>(ui)] {
            if (flow) flow->BuyExtraBikes();
        });
        ui->timer = &Child(hud, "Timer");
        ui->timerFillImage = &Part<engine::Image>(*ui->timer, "Fill");
        ui->timerText = &Part<engine::Label>(*ui->timer, "Seconds");
        SceneObject& meter = Child(hud, "Power meter");
        ui->powerSliderImage = &Part<engine::Image>(meter, "Power");
        ui->fadeImage = &Part<engine::Image>(canvas, "Fade");

        SceneObject& panelObject = Child(canvas, "Win panel");
        panelObject.AddComponent<engine::RectTransform>();
        panel = &panelObject.AddComponent<WinPanel>();
        panel->rotaterHolder = &Child(panelObject, "Needle").transform();
        panel->bonusValueText = &Part<engine::Label>(panelObject, "Bonus");
        panel->defaultWinText = &Part<engine::Label>(panelObject, "Reward");
        panel->netLevelButton = &Child(panelObject, "Next");
        panel->doubleCoinsButton = &Child(panelObject, "Double");
        panel->bonusAreaMeter = &Child(panelObject, "Meter");
        SceneObject& prize = Child(panelObject, "Prize");
        prize.AddComponent<engine::RectTransform>();
        panel->fillImage = &Part<engine::Image>(prize, "Fill");
        panel->fillImage->GetComponent<engine::RectTransform>()->SetAnchoredPosition({123, -456});
        panel->percentageText = &Part<engine::Label>(panelObject, "Percent");
        SceneObject* payout = engine::Instantiate(
            engine::Prefab("Payout",
                           [](SceneObject& root) {
                               root.AddComponent<engine::RectTransform>();
                               root.SetActive(false);
                           }),
            &panelObject.transform());
        panel->coinsBonus = payout;
        panelObject.SetActive(false);
        ui->winPanel = panel;
    }
};

}  // namespace ui_testing
