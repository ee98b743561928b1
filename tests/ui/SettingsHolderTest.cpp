// The settings window's two switches: the stored choices applied at the scene start, each press applied at
// once and stored, and the window's opening and its closing fade on real time.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "audio/AudioManagerMain.h"
#include "audio/Vibration.h"
#include "platform/Harness.h"
#include "platform/Time.h"
#include "platform/audio/Audio.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/GroupFader.h"
#include "platform/ui/Image.h"
#include "support/services/FakeServices.h"
#include "ui/SettingsHolder.h"

using engine::Preferences;

namespace {

// The canVibrate flag and the listener volume are process-wide, so the fixture resets the flag
// before a test and puts both back afterwards; otherwise a test that ends muted would change the
// next one. The world is declared before the services and is therefore built first and destroyed
// last, and it already exists when the constructor body creates the audio manager in it.
struct SettingsHolderTest : ::testing::Test {
    SettingsHolderTest() {
        engine::Audio::Install(nullptr);
        Vibration::canVibrate = true;
        audio = &world.Create("Audio").AddComponent<AudioManagerMain>();
    }
    ~SettingsHolderTest() override {
        Vibration::canVibrate = true;
        engine::AudioListener::SetVolume(1);
    }
    // A window as the scene builds one: faces, on/off objects, and the group that opens and closes.
    SettingsHolder& Build() {
        // Preferences have to be stored before this is called, because the single step at the end
        // is where the holder reads them. The references are filled in after AddComponent but
        // before that step, so the start finds a fully wired window.
        engine::SceneObject& holder = world.Create("Settings");
        settings = &holder.AddComponent<SettingsHolder>();
        settings->onSprite = engine::Sprite::Rounded(10);
        settings->OffSprite = engine::Sprite::Disc();
        settings->volumeImage = &world.Create("Sound face").AddComponent<engine::Image>();
        settings->vibrateImage = &world.Create("Vibration face").AddComponent<engine::Image>();
        settings->volumeOn = &world.Create("Sound on");
        settings->volumeOff = &world.Create("Sound off");
        settings->vibrationOn = &world.Create("Vibration on");
        settings->vibrationOff = &world.Create("Vibration off");
        // The faces begin as they look when switched on, so a test that expects off can pass only
        // if the start really swapped them.
        settings->volumeOff->SetActive(false);
        settings->vibrationOff->SetActive(false);
        engine::SceneObject& window = world.Create("Window");
        settings->canvasGroup = &window.AddComponent<engine::GroupFader>();
        window.SetActive(false);
        world.Step();  // the start step
        return *settings;
    }
    // True only when all three signs agree: the off sprite's shape, the on object hidden and the
    // off object shown. A false result therefore means "not fully off", which is weaker than
    // "fully on".
    bool ShowsOff(const engine::Ref<engine::Image>& face, const engine::Ref<engine::SceneObject>& on,
                  const engine::Ref<engine::SceneObject>& off) const {
        return face->sprite.shape == settings->OffSprite.shape && !on->activeSelf() && off->activeSelf();
    }

    testing_support::TestWorld world;
    engine::FakeServices services;
    AudioManagerMain* audio = nullptr;
    SettingsHolder* settings = nullptr;
};

TEST_F(SettingsHolderTest, StoredOnesSwitchOffAtTheStartAnythingElseIsOnAndNothingIsWritten) {
    struct Case {
        std::optional<int> stored;  // none: a fresh install
        bool off;
    };
    // Only an exact 1 means off. No key, 0, 2 and -7 all leave the switch on, so a plain nonzero
    // test in the holder would fail on the last two rounds.
    for (const Case c : {Case{std::nullopt, false}, Case{0, false}, Case{1, true}, Case{2, false}, Case{-7, false}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "no key");
        // The five rounds share one fixture, so what the previous round left behind is reset by
        // hand. DeleteAll is what makes the first round a real fresh install, with neither key
        // present.
        Vibration::canVibrate = true;
        engine::AudioListener::SetVolume(1);
        Preferences::DeleteAll();
        if (c.stored) {
            Preferences::SetInt(SettingsHolder::volumeSaveID, *c.stored);
            Preferences::SetInt(SettingsHolder::vibrationSaveID, *c.stored);
        }
        SettingsHolder& s = Build();
        EXPECT_EQ(s.isVolumeOff, c.off);
        EXPECT_EQ(s.isVibrateOff, c.off);
        EXPECT_EQ(engine::AudioListener::volume(), c.off ? 0 : 1);
        EXPECT_EQ(ShowsOff(s.volumeImage, s.volumeOn, s.volumeOff), c.off);
        EXPECT_EQ(ShowsOff(s.vibrateImage, s.vibrationOn, s.vibrationOff), c.off);
        // Reading a missing key must not store a default: the key exists after the start only if
        // the round put it there.
        EXPECT_EQ(Preferences::HasKey(SettingsHolder::volumeSaveID), c.stored.has_value());
        // The recorder lives through all the rounds, so the Vibrate(50) of an earlier one has to
        // go before the exact comparison.
        services.vibrator.ClearCalls();
        Vibration::Vibrate(50);  // the Start button's buzz; the start step itself never buzzes
        EXPECT_EQ(services.vibrator.Calls(), c.off ? std::vector<std::string>{} : std::vector<std::string>{"Vibrate(50)"});
        // Only the holder goes. The faces and the window of this round stay in the world, which
        // does no harm to the next round because Build wires new ones.
        engine::Destroy(s.sceneObject());
        world.Step();
    }
}

TEST_F(SettingsHolderTest, EachPressAppliesAtOnceAndIsStoredAndTwoPressesComeBack) {
    Preferences::SetInt(SettingsHolder::volumeSaveID, 5);  // foreign: counts as on, the press stores a clean 1
    SettingsHolder& s = Build();

    s.OnSoundButtonPressed();
    EXPECT_TRUE(s.isVolumeOff);
    EXPECT_EQ(Preferences::GetInt(SettingsHolder::volumeSaveID), 1);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0);
    EXPECT_FALSE(audio->HasSound());
    EXPECT_TRUE(ShowsOff(s.volumeImage, s.volumeOn, s.volumeOff));
    s.OnSoundButtonPressed();
    // The default of 9 tells a stored 0 from a missing key, which would read as 9.
    EXPECT_EQ(Preferences::GetInt(SettingsHolder::volumeSaveID, 9), 0);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);
    EXPECT_FALSE(ShowsOff(s.volumeImage, s.volumeOn, s.volumeOff));
    EXPECT_TRUE(s.volumeOn->activeSelf());

    s.OnVibrationButtonPressed();
    EXPECT_EQ(Preferences::GetInt(SettingsHolder::vibrationSaveID), 1);
    EXPECT_TRUE(ShowsOff(s.vibrateImage, s.vibrationOn, s.vibrationOff));
    Vibration::Vibrate(100);  // blocked while off
    // Nothing has cleared the recorder since the test began, so the empty list also shows that
    // both sound presses and the press that switched vibration off were silent.
    EXPECT_TRUE(services.vibrator.Calls().empty());
    s.OnVibrationButtonPressed();  // back on: the one confirmation buzz
    EXPECT_EQ(Preferences::GetInt(SettingsHolder::vibrationSaveID, 9), 0);
    EXPECT_EQ(services.vibrator.Calls(), std::vector<std::string>{"Vibrate(20)"});
}

TEST_F(SettingsHolderTest, TheWindowOpensAsItIsAndFadesShutOnRealTimeEvenWhenTheGameIsPaused) {
    SettingsHolder& s = Build();
    engine::GroupFader& group = *s.canvasGroup;
    // A value between the two ends, so that an opening which forced the opacity to 0 or 1 would
    // show.
    group.alpha = 0.6f;
    s.OpenSettings();
    EXPECT_TRUE(group.sceneObject().activeSelf());
    EXPECT_FLOAT_EQ(group.alpha, 0.6f);  // the opening leaves the opacity to the window's own fade-in

    // With the time scale at 0 a fade on game time would stand still and the window would stay
    // open. The scale is process-wide, so it is set back to 1 before the test ends.
    engine::Time::SetTimeScale(0);
    s.OnCloseSettingsButton();
    EXPECT_LT(group.alpha, 1);
    world.StepSeconds(0.15f);
    // At 0.15 s the fade is still under way, so the window must not have been switched off early;
    // it gets up to one more second to finish.
    EXPECT_TRUE(group.sceneObject().activeSelf());
    EXPECT_GT(group.alpha, 0);
    EXPECT_TRUE(world.StepUntil([&] { return !group.sceneObject().activeSelf(); }, 1));
    EXPECT_FLOAT_EQ(group.alpha, 0);
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(services.vibrator.Calls(), (std::vector<std::string>{"Vibrate(35)", "Vibrate(35)"}));
}

}  // namespace
