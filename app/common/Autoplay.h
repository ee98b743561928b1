#pragma once
// Plays the game with one finger, as a fair player would, from what is on screen only: where things stand,
// what they are (their tags), the numbers the gates show, the buttons and the prompts. It presses Start on
// the main menu; in the base it holds the floating stick and walks the leader to the good items, clear of
// the bad ones, and once the door is open out through the exit (buying the extra bikes when the wallet
// allows); while the gang rides it holds the finger down and slides it so that the gang heads for waiting
// bikes, cash and gates that give, and away from obstacles, hammers, charging riders and gates that take,
// the leader above all (without the leader the run is lost); it taps through the leaders' duel while its
// prompt shows; on the win screen it takes the next level (or, when told to watch ads, the bonus through
// the rewarded ad, watched to its end), and on the loss screen it presses Retry. After every fifth level it
// plays it visits the shop from the main menu: it looks through both tabs, buys the cheapest item it can
// afford (a buy button it can press), equips it and closes the shop. Used by the simulator and the desktop
// program's --autoplay.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"

class PlayerController;
class PlayerHomeController;
class UI_Manager;

namespace engine {
class SceneObject;
}

namespace app {

class Autoplay {
public:
    // Watch the rewarded ad for the win screen's bonus instead of taking the plain reward.
    bool watchAds = false;

    // Call once before each frame.
    void Drive();

    // Holder x (the gang's steering position, road units) the finger aims the gang at this frame.
    float aim() const { return aim_; }

    static constexpr int kLevelsPerShopVisit = 5;
    int levelsPlayed() const { return levelsPlayed_; }  // end screens left so far
    int shopVisits() const { return shopVisits_; }       // visits of the shop finished so far

private:
    // Something on the track ahead, as seen: its extent across the road and along it, and what it means.
    struct Sight {
        enum class Kind { Obstacle, Charger, BikeGate, CoinGate, Cash, WaitingBike } kind;
        float left, right;  // world x
        float nearZ, farZ;  // world z
        int change = 0;     // a gate's shown number
    };
    // A bike of the gang: its extent across the road relative to the holder, and where it is along it.
    struct Rider {
        float left, right;  // relative to the holder's x
        float back, front;  // world z
        bool leader;
    };

    // How the holder moves when aimed: from its place and sideways speed, at the steering's rate.
    struct Glide {
        float from, velocity;
        float omega;  // 2 / smoothing time
        float speed;  // the gang's forward speed, units per second
        float At(float aim, float t) const;  // holder x t seconds after aiming at aim
    };

    bool Screens(UI_Manager& ui);  // a button to press on a screen; true when this frame went to it
    bool Shop(UI_Manager& ui);     // the shop visit, when one is due; true when this frame went to it
    void Walk(PlayerHomeController& home);
    void Press(const engine::SceneObject& button);  // a tap in the middle of a shown button
    void Look(PlayerController& gang);
    float Cost(float x, const Glide& glide) const;
    void Steer(PlayerController& gang);
    void Tap(int waitFrames);  // a tap mid-screen, then no other for waitFrames frames
    void Lift();

    std::vector<Sight> sights_;
    std::vector<Rider> riders_;
    std::vector<engine::Vec2> goodItems_, badItems_;  // the base's items in sight, kept between frames
    bool fingerDown_ = false;
    int tapWait_ = 0;  // frames before the next tap
    int readFrames_ = 0;   // frames the current screen has been shown before a button is pressed
    const void* readScreen_ = nullptr;  // that screen
    int adWaitFrames_ = 0; // frames since the bonus was asked for without an ad showing
    bool askedForAd_ = false;
    const void* leftScreen_ = nullptr;  // the end screen last counted as a level played

    // The shop visit: open, look through each tab (its first item's name marks the way round), then go to
    // the cheapest affordable item, buy it, equip it and close.
    enum class ShopStep { None, Open, Survey, Go, Buy, Equip, Close };
    struct Offer {
        int tab = -1;
        std::string name;
        int64_t price = 0;
    };
    ShopStep shopStep_ = ShopStep::None;
    int levelsPlayed_ = 0;
    int visitedAfter_ = 0;  // levelsPlayed_ at the last visit
    int shopVisits_ = 0;
    int surveyTab_ = 0;
    bool tabChosen_ = false;
    std::string firstName_;
    Offer best_;
    bool stickDown_ = false;   // the finger holds the base's stick
    engine::Vec2 stickBase_{0, 0};
    engine::Vec3 lastLeader_{0, 0, 0};
    int stuckFrames_ = 0;      // frames the leader has hardly moved while pushed
    int detourFrames_ = 0;     // frames left of a sideways detour round what holds him
    float detourSide_ = 1;
    float aim_ = 0;
};

}  // namespace app
