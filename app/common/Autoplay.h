#pragma once
// Plays the game with one finger, as a fair player would, from what is on screen only: where things stand
// on the track, what they are (their tags), the numbers the gates show, and the prompts. It taps to start
// the ride; while the gang rides it holds the finger down and slides it so that the gang heads for waiting
// bikes, cash and gates that give, and away from obstacles, hammers, charging riders and gates that take,
// the leader above all (without the leader the run is lost); it taps through the leaders' duel while its
// prompt shows, and taps the win or loss screen once it offers to continue. Used by the simulator and the
// desktop program's --autoplay.
#include <vector>

#include "platform/Math.h"

class PlayerController;

namespace app {

class Autoplay {
public:
    // Call once before each frame.
    void Drive();

    // Holder x (the gang's steering position, road units) the finger aims the gang at this frame.
    float aim() const { return aim_; }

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

    void Look(PlayerController& gang);
    float Cost(float x, const Glide& glide) const;
    void Steer(PlayerController& gang);
    void Tap(int waitFrames);  // a tap mid-screen, then no other for waitFrames frames
    void Lift();

    std::vector<Sight> sights_;
    std::vector<Rider> riders_;
    bool fingerDown_ = false;
    int tapWait_ = 0;  // frames before the next tap
    int startSeen_ = 0;  // frames "TAP TO RIDE" has been shown
    float aim_ = 0;
};

}  // namespace app
