#pragma once
// The game's sounds by name, made with the synthesiser: nothing is loaded from files. Each is rendered
// the first time it is asked for (a few milliseconds, the music longer) and kept, so asking again is free
// and every copy shares the same samples.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SynthSequencer.h"

namespace scene::art {

inline constexpr const char* kMusicSound = "Music";

// One of the game's sounds: the name it is played by (its clip carries the same name), how to render it
// afresh, and whether it loops (its end flows into its start). A song's sound also gives its song and how
// its mix is finished, so that SoundSteps can render it a piece at a time.
struct SoundRecipe {
    const char* name;
    engine::AudioClip (*render)();
    bool loop;
    engine::Synth::Song (*song)() = nullptr;
    engine::AudioClip (*finish)(engine::Synth::Signal& mix) = nullptr;
};

// Every sound the game has: "Motor" (engine loop), "EngineStart", "button", "coin", "DieGang", "PowerUp",
// "GateOpen", "FloorCrack", "Fight" (loop) and kMusicSound (loop).
std::span<const SoundRecipe> SoundRecipes();

// The named sound, rendered once. An unknown name logs one warning and gives an empty clip; so does a
// sound not rendered yet while the sounds come later (see SoundsLater).
engine::AudioClip MakeSound(std::string_view name);
// Renders every sound MakeSound does not have yet, in short pieces: one step per sound, the songs (the
// music, the fight) a few notes or one effect a step. Once all have run, MakeSound gives each at once (the same samples as
// rendering it in one go). None while the sounds come later.
std::vector<std::function<void()>> SoundSteps();
// A program that shows its first screen before it makes its sounds (the web build: nothing is heard
// before the player's first touch anyway) switches this on before the scene is built: the scene then finds
// no sounds and renders none. LaterSoundSteps renders them afterwards; once every step has run the switch
// is off, and the scene's sounds are handed out (scene::game::HandOutSounds).
void SoundsLater(bool later);
bool SoundsComeLater();
std::vector<std::function<void()>> LaterSoundSteps();
// Every name MakeSound knows, in the order above.
const std::vector<std::string>& SoundNames();

}  // namespace scene::art
