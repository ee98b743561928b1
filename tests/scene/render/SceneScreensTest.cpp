// The game's screens as a player sees them: the real game scene drawn by the GLES renderer at the phone's
// 540 x 960 under the virtual display. Each check finds a screen's own parts where the scene put them and
// proves they are drawn: the part's face colour fills most of its rectangle, and hiding the part changes
// those pixels. The pictures land in the build tree (output/*.png) for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/common/Autoplay.h"
#include "app/common/GameLoop.h"
#include "camera/CameraRig.h"
#include "effects/CoinsCollectSpawner.h"
#include "effects/Spawner.h"
#include "game/GameManager.h"
#include "gang/PlayerController.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/rendering/RenderGather.h"
#include "game/LevelManager.h"
#include "home/PlayerHomeController.h"
#include "platform/Engine.h"
#include "platform/camera/CameraBrain.h"
#include "platform/backend/gles/GlesRenderer.h"
#include "platform/graphics/PngWriter.h"
#include "platform/graphics/SharedMeshes.h"
#include "platform/rendering/RenderSettings.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/LevelDrive.h"
#include "support/TestWindow.h"
#include "support/services/FakeServices.h"
#include "ui/UI_Manager.h"
#include "ui/WinPanel.h"

namespace {
using namespace engine;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kFrame = 1.0f / 60.0f;

struct Picture {
    std::vector<uint8_t> pixels;
    bool Read(Renderer& renderer) { return renderer.ReadPixels(0, 0, kWidth, kHeight, pixels); }
    void Save(const std::string& name) const {
        std::filesystem::create_directories(VANTORRO_RENDER_OUTPUT_DIR);
        WritePng(std::string(VANTORRO_RENDER_OUTPUT_DIR) + "/" + name, kWidth, kHeight, pixels);
    }
    const uint8_t* At(int x, int y) const { return &pixels[(size_t(y) * kWidth + size_t(x)) * 4]; }
};

// A UI element's rectangle on screen, in pixels (origin bottom left), shrunk by `inset` of its size on
// each side so that rounded corners and outlines stay out.
struct Box {
    int x0, y0, x1, y1;
};
Box ScreenBox(const SceneObject& element, float inset = 0.12f) {
    Vec2 centre, size;
    float turn = 0;
    element.GetComponent<RectTransform>()->ScreenPlacement(centre, size, turn);
    const Vec2 half = size * (0.5f - inset);
    return {std::max(0, int(centre.x - half.x)), std::max(0, int(centre.y - half.y)),
            std::min(kWidth - 1, int(centre.x + half.x)), std::min(kHeight - 1, int(centre.y + half.y))};
}

// The share of the box's pixels within `tolerance` (per channel) of the colour.
float ShareNear(const Picture& p, const Box& b, const Color& c, int tolerance = 24) {
    const int want[3] = {int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255))};
    int near = 0, all = 0;
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x, ++all) {
            const uint8_t* px = p.At(x, y);
            near += std::abs(px[0] - want[0]) <= tolerance && std::abs(px[1] - want[1]) <= tolerance &&
                    std::abs(px[2] - want[2]) <= tolerance;
        }
    return all ? float(near) / float(all) : 0;
}

// The mean difference per channel of two pictures over the box.
float MeanDifference(const Picture& a, const Picture& b, const Box& box) {
    double sum = 0;
    int n = 0;
    for (int y = box.y0; y <= box.y1; ++y)
        for (int x = box.x0; x <= box.x1; ++x, ++n)
            for (int k = 0; k < 3; ++k) sum += std::abs(int(a.At(x, y)[k]) - int(b.At(x, y)[k]));
    return n ? float(sum / (3.0 * n)) : 0;
}

bool Shown(const SceneObject* o) { return o && o->activeInHierarchy(); }

// Where a part of the world is in the picture: the centre of the pixels that change when it is hidden.
struct Spot {
    int changed = 0;
    float x = 0, y = 0;  // pixels, origin bottom left
};
Spot Changed(const Picture& with, const Picture& without) {
    Spot spot;
    double sx = 0, sy = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            int d = 0;
            for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(int(with.At(x, y)[k]) - int(without.At(x, y)[k])));
            if (d < 30) continue;
            ++spot.changed;
            sx += x;
            sy += y;
        }
    if (spot.changed) spot = {spot.changed, float(sx / spot.changed), float(sy / spot.changed)};
    return spot;
}

class SceneScreensTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        open_ = test::OpenTestWindow(kWidth, kHeight);
        if (!open_) return;
        renderer_ = new GlesRenderer();
        ready_ = renderer_->Init(SharedMeshes());
    }
    static void TearDownTestSuite() {
        delete renderer_;
        renderer_ = nullptr;
        test::CloseTestWindow();
    }
    void SetUp() override {
        if (!open_) GTEST_SKIP() << "no display: run under xvfb-run";
        ASSERT_TRUE(ready_) << "the renderer did not start";
        Preferences::ResetForTests();
        Preferences::SetInt("levelSaveID", 3);
        app::GameOptions options;
        options.seeded = true;
        options.seed = 4;
        options.quietLog = true;
        game_.SetScreenSize(kWidth, kHeight);
        ASSERT_TRUE(game_.Start(options, renderer_, nullptr));
    }
    void TearDown() override {
        if (open_) game_.Shutdown();
    }
    // Frames until `done` holds (at most `seconds` of play); each frame is drawn.
    bool PlayUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0; t <= seconds; t += kFrame) {
            if (done()) return true;
            game_.Frame(kFrame);
        }
        return done();
    }
    void Play(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) game_.Frame(kFrame);
    }
    // The last frame drawn, read back, saved under `name`.
    Picture Shot(const char* name) {
        Picture p;
        EXPECT_TRUE(p.Read(*renderer_));
        p.Save(name);
        test::SwapTestWindow();
        return p;
    }
    // The same moment drawn again with `part` hidden (one frame of 0 s, so nothing else moves).
    Picture ShotWithout(SceneObject& part, const char* name) {
        part.SetActive(false);
        game_.Frame(0);
        Picture p = Shot(name);
        part.SetActive(true);
        game_.Frame(0);
        return p;
    }
    // The part is drawn: its face colour fills most of it, and it covers what is behind it.
    void ExpectDrawn(const Picture& with, SceneObject& part, const char* name) {
        SCOPED_TRACE(part.name());
        const Image* face = part.GetComponent<Image>();
        ASSERT_NE(face, nullptr);
        const Box box = ScreenBox(part);
        EXPECT_GT(ShareNear(with, box, face->color), 0.3f);
        EXPECT_GT(MeanDifference(with, ShotWithout(part, name), box), 20);
    }

    // The gang's root (the leader on foot in the base, the whole gang on the road) seen in the middle third
    // of the picture across: the pixels it covers, found by drawing the moment again without it. Hiding the
    // root ends its routines, so this is a test's last look.
    void ExpectGangInTheMiddle(const char* name) {
        LevelManager* level = LevelManager::instance.get();
        ASSERT_TRUE(level && level->playerController);
        SceneObject& gang = level->playerController->sceneObject();
        const Picture with = Shot((std::string(name) + ".png").c_str());
        const Picture without = ShotWithout(gang, (std::string(name) + "-without-gang.png").c_str());
        const Spot spot = Changed(with, without);
        EXPECT_GT(spot.changed, 60) << name << ": the gang is not in the picture";
        EXPECT_GT(spot.x, kWidth / 3.0f) << name;
        EXPECT_LT(spot.x, kWidth * 2 / 3.0f) << name;
        EXPECT_GT(spot.y, kHeight * 0.1f) << name;
        EXPECT_LT(spot.y, kHeight * 0.9f) << name;
    }
    // Frames without drawing, for the stretches that only have to be got through.
    bool FastUntil(const std::function<bool()>& done, float seconds, bool autoplay) {
        RenderGather::Install(nullptr);
        app::Autoplay pilot;
        bool reached = false;
        for (float t = 0; t <= seconds && !(reached = done()); t += kFrame) {
            if (autoplay) pilot.Drive();
            game_.Frame(kFrame);
        }
        RenderGather::Install(renderer_);
        return reached;
    }
    // Start, out of the base with four bikes at the gate, until the gang rides (undrawn).
    bool RideOut() {
        return PlayUntil([] { return testing_support::PressStart(); }, 2) &&
               FastUntil([] { return testing_support::LeaveBase(4); }, 3, false) &&
               FastUntil([] { return LevelManager::instance->playerController->isPlaying; }, 10, false);
    }
    // Drawn frames until the camera brain has finished its blend to the phase's camera.
    bool Settled() {
        game_.Frame(kFrame);
        const CameraBrain* brain = FindObject("Main Camera")->GetComponent<CameraBrain>();
        return PlayUntil([brain] { return !brain->isBlending(); }, 4);
    }

    static inline bool open_ = false;
    static inline bool ready_ = false;
    static inline GlesRenderer* renderer_ = nullptr;
    FakeServices services_;
    app::GameLoop game_;
};

TEST_F(SceneScreensTest, TheMainMenuShowsItsStartButtonOverTheBase) {
    UI_Manager& ui = *UI_Manager::instance;
    // Past the opening fade from white.
    ASSERT_TRUE(PlayUntil([&] { return !Shown(ui.fadeImage ? &ui.fadeImage->sceneObject() : nullptr); }, 2));
    Play(0.2f);
    Picture menu = Shot("menu.png");
    SceneObject* start = FindObject("Start button");
    ASSERT_NE(start, nullptr);
    ExpectDrawn(menu, *start, "menu-without-start.png");
    EXPECT_FALSE(Shown(ui.inGameHolder.get()));
}

TEST_F(SceneScreensTest, TheBaseShowsTheCountdownAndThePowerMeterUnderTheHomeCamera) {
    UI_Manager& ui = *UI_Manager::instance;
    ASSERT_TRUE(PlayUntil([] { return testing_support::PressStart(); }, 2));
    ASSERT_TRUE(PlayUntil([] { return LevelManager::instance->playerHomeController->isPlaying; }, 3));
    Play(1.5f);  // the cameras' blend into the base
    Picture home = Shot("home.png");
    EXPECT_FALSE(Shown(ui.mainMenuHolder.get()));
    ASSERT_TRUE(Shown(ui.timer.get()));
    // The countdown's ring and the power meter's back, both drawn over the world.
    for (SceneObject* part : {ui.timer.get(), ui.powerSliderImage ? ui.powerSliderImage->transform().parent()
                                                                        ? &ui.powerSliderImage->transform().parent()->sceneObject()
                                                                        : nullptr
                                                                  : nullptr}) {
        ASSERT_NE(part, nullptr);
        const Box box = ScreenBox(*part);
        EXPECT_GT(MeanDifference(home, ShotWithout(*part, "home-without-part.png"), box), 15) << part->name();
    }
}

TEST_F(SceneScreensTest, TheWinPanelShowsItsRewardAndBothWaysOn) {
    ASSERT_TRUE(PlayUntil([] { return testing_support::PressStart(); }, 2));
    LevelManager::instance->LevelCompleted(6, 2);
    UI_Manager& ui = *UI_Manager::instance;
    WinPanel* panel = ui.winPanel.get();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(PlayUntil([&] { return Shown(panel->netLevelButton.get()) && Shown(panel->doubleCoinsButton.get()); }, 8));
    Play(0.5f);
    Picture win = Shot("win.png");
    ExpectDrawn(win, *panel->netLevelButton, "win-without-next.png");
    ExpectDrawn(win, *panel->doubleCoinsButton, "win-without-bonus.png");
}

// The world's looks: a level of each look drawn on the road a few seconds into the run. The sky, the
// props beside the road tell the looks apart; level 16 has come round to the first again.
TEST_F(SceneScreensTest, EachLookOfTheWorldIsDrawnOnTheRoad) {
    Skybox skies[4];
    int shots = 0;
    auto rideAt = [&](int level, const char* name) {
        Preferences::SetInt("levelSaveID", level);
        const Ref<LevelManager> before = LevelManager::instance;
        LoadScene(0);
        EXPECT_TRUE(PlayUntil([&] { return !before && LevelManager::instance && GameManager::instance; }, 2));
        EXPECT_TRUE(PlayUntil([] { return testing_support::PressStart(); }, 2));
        EXPECT_TRUE(PlayUntil([] { return testing_support::LeaveBase(); }, 3));
        EXPECT_TRUE(PlayUntil([] { return LevelManager::instance->playerController->isPlaying; }, 10));
        Play(2.5f);  // the run camera settled behind the gang
        skies[shots++] = RenderSettings::skybox;
        return Shot(name);
    };
    const Picture looks[] = {rideAt(1, "look-1.png"), rideAt(6, "look-2.png"), rideAt(11, "look-3.png")};
    rideAt(16, "look-1-again.png");
    // Between the HUD's top row and the road's far end: the sky over the fog; beside the road far ahead:
    // the look's props and its stream.
    const Box sky{150, kHeight - 150, 390, kHeight - 118};
    const Box sides[] = {{0, kHeight - 300, 110, kHeight - 130}, {kWidth - 111, kHeight - 300, kWidth - 1, kHeight - 130}};
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b) {
            SCOPED_TRACE(testing::Message() << "looks " << a + 1 << " and " << b + 1);
            EXPECT_GT(MeanDifference(looks[a], looks[b], sky), 12);
            for (const Box& side : sides) EXPECT_GT(MeanDifference(looks[a], looks[b], side), 6);
        }
    // Round again: the first look's sky (the layout in front of it is the new level's own).
    EXPECT_EQ(skies[3], skies[0]);
    EXPECT_NE(skies[1], skies[0]);
}

// The payout's coins burst from the win panel's payout display and fly into its wallet.
TEST_F(SceneScreensTest, ThePayoutsCoinsFlyFromTheWinPanelIntoItsWallet) {
    ASSERT_TRUE(PlayUntil([] { return testing_support::PressStart(); }, 2));
    LevelManager::instance->LevelCompleted(6, 2);
    WinPanel* panel = UI_Manager::instance->winPanel.get();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(PlayUntil([&] { return Shown(panel->netLevelButton.get()); }, 8));
    Play(0.5f);
    panel->OnNextLevelButtonPressed();
    ASSERT_TRUE(PlayUntil([&] { return Shown(panel->coinsBonus.get()); }, 1));
    const Ref<CoinsCollectSpawner> burst = CoinsCollectSpawner::instance;
    ASSERT_TRUE(burst && burst->pointEnd);
    const Vec3 wallet = burst->pointEnd->transform().position();

    // The coin in flight nearest the wallet, still big enough to see.
    const auto leading = [&]() -> SceneObject* {
        SceneObject* best = nullptr;
        if (!burst || !burst->parent) return best;  // the scene reloads once the payout is over
        const Transform& layer = *burst->parent;
        for (int i = 0; i < layer.childCount(); ++i) {
            SceneObject& c = layer.GetChild(i).sceneObject();
            if (!c.GetComponent<Spawner>() || c.transform().localScale().x < 0.45f) continue;
            if (!best || glm::distance(c.transform().position(), wallet) <
                             glm::distance(best->transform().position(), wallet))
                best = &c;
        }
        return best;
    };
    const Vec3 heap = panel->coinsBonus->transform().position();
    ASSERT_TRUE(PlayUntil([&] {
        SceneObject* c = leading();
        return c && glm::distance(c->transform().position(), heap) > glm::distance(heap, wallet) * 0.35f;
    }, 2));
    Picture coins = Shot("win-coins.png");
    ASSERT_NE(leading(), nullptr);
    SceneObject& coin = *leading();
    SCOPED_TRACE(coin.name());
    const Box box = ScreenBox(coin, 0.25f);
    EXPECT_GT(ShareNear(coins, box, coin.GetComponent<Image>()->color, 60), 0.3f);
    EXPECT_GT(MeanDifference(coins, ShotWithout(coin, "win-coins-without-one.png"), box), 20);
    // On its way: nearer the wallet than the heap it left.
    EXPECT_LT(glm::distance(coin.transform().position(), wallet), glm::distance(heap, wallet));
}

TEST_F(SceneScreensTest, TheGearOpensTheSettingsWindowWithBothSwitches) {
    UI_Manager& ui = *UI_Manager::instance;
    ASSERT_TRUE(PlayUntil([&] { return !Shown(ui.fadeImage ? &ui.fadeImage->sceneObject() : nullptr); }, 2));
    SceneObject* gear = FindObject("Settings button");
    ASSERT_NE(gear, nullptr);
    ExpectDrawn(Shot("menu-gear.png"), *gear, "menu-without-gear.png");
    gear->GetComponent<Button>()->Click();
    ASSERT_TRUE(PlayUntil([&] { return Shown(ui.settingsWindow.get()); }, 1));
    Play(0.5f);  // its fade-in
    const Picture settings = Shot("settings.png");
    for (const char* name : {"SOUND switch", "VIBRATION switch", "Close button"}) {
        SceneObject* part = FindObject(name);
        ASSERT_NE(part, nullptr) << name;
        ExpectDrawn(settings, *part, "settings-without-part.png");
    }
}

// Each phase through its own camera, once its blend is over: the leader or the gang stays in the middle.
TEST_F(SceneScreensTest, TheMenuCameraFramesTheLeaderInTheMiddle) {
    UI_Manager& ui = *UI_Manager::instance;
    ASSERT_TRUE(PlayUntil([&] { return !Shown(ui.fadeImage ? &ui.fadeImage->sceneObject() : nullptr); }, 2));
    ASSERT_TRUE(Settled());
    ExpectGangInTheMiddle("phase-menu");
}

TEST_F(SceneScreensTest, TheHomeCameraFramesTheLeaderInTheMiddle) {
    ASSERT_TRUE(PlayUntil([] { return testing_support::PressStart(); }, 2));
    ASSERT_TRUE(FastUntil([] { return LevelManager::instance->playerHomeController->isPlaying; }, 3, false));
    ASSERT_TRUE(Settled());
    ExpectGangInTheMiddle("phase-home");
}

TEST_F(SceneScreensTest, TheRunCameraFramesTheGangInTheMiddle) {
    ASSERT_TRUE(RideOut());
    ASSERT_TRUE(FastUntil([] { return LevelManager::instance->playerController->bikes.size() >= 5; }, 10, true));
    ASSERT_TRUE(Settled());
    ExpectGangInTheMiddle("phase-run");
}

TEST_F(SceneScreensTest, TheFightCameraFramesTheGangInTheMiddle) {
    ASSERT_TRUE(RideOut());
    const auto fighting = [] {
        CameraRig* rig = CameraRig::instance.get();
        return rig && rig->fightCam && rig->fightCam->sceneObject().activeSelf();
    };
    ASSERT_TRUE(FastUntil(fighting, 120, true)) << "the gang never reached the fight";
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(fighting());
    ExpectGangInTheMiddle("phase-fight");
}

}  // namespace

TEST_F(SceneScreensTest, TheShopAndTheShowroomShowTheirBikeOnTheStage) {
    UI_Manager& ui = *UI_Manager::instance;
    ASSERT_TRUE(PlayUntil([&] { return !Shown(ui.fadeImage ? &ui.fadeImage->sceneObject() : nullptr); }, 2));
    ui.OnShopButtonPressed();
    Play(0.5f);
    Picture shop = Shot("shop.png");
    SceneObject* stage = FindObject("Shop stage");
    ASSERT_TRUE(Shown(stage));
    SceneObject* buttons[] = {FindObject("RIDERS tab"), FindObject("Selected button")};
    for (SceneObject* part : buttons) {
        ASSERT_NE(part, nullptr);
        ExpectDrawn(shop, *part, "shop-without-part.png");
    }
    // The bike in the clear middle of the panel: hiding the stage's model changes it.
    SceneObject& model = stage->transform().GetChild(2).GetChild(0).GetChild(0).sceneObject();
    const Box middle{kWidth / 4, kHeight * 2 / 5, kWidth * 3 / 4, kHeight * 3 / 5};
    EXPECT_GT(MeanDifference(shop, ShotWithout(model, "shop-without-bike.png"), middle), 10);
    FindObject("RIDERS tab")->GetComponent<Button>()->Click();
    Play(0.5f);
    Picture riders = Shot("shop-riders.png");
    SceneObject& rider = stage->transform().GetChild(2).GetChild(0).GetChild(0).sceneObject();
    const Box narrow{kWidth * 2 / 5, kHeight * 2 / 5, kWidth * 3 / 5, kHeight * 3 / 5};
    EXPECT_GT(MeanDifference(riders, ShotWithout(rider, "shop-without-rider.png"), narrow), 10);

    SceneObject* showroom = FindObject("Showroom button");
    ASSERT_NE(showroom, nullptr);
    showroom->GetComponent<Button>()->Click();
    Play(0.5f);
    Picture room = Shot("showroom.png");

    SceneObject* roomStage = FindObject("Showroom stage");
    ASSERT_TRUE(Shown(roomStage));
    SceneObject& bike = roomStage->transform().GetChild(2).GetChild(0).GetChild(0).sceneObject();
    EXPECT_GT(MeanDifference(room, ShotWithout(bike, "showroom-without-bike.png"), middle), 10);
}
