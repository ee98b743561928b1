/*
 * Hands out sound clips by name from one cache that lasts as long as the program. MakeSound fills
 * it on demand, and the step lists fill it ahead of time from the same recipe table; a clip
 * already stored is never replaced. While gLater is set, MakeSound only returns what is cached and
 * SoundSteps is empty, until the last step of LaterSoundSteps clears the flag.
 */
#include "scene/art/SoundArt.h"

#include <map>
#include <memory>
#include <string>

#include "game/GameTags.h"
#include "platform/Log.h"
#include "scene/art/SoundRecipes.h"

namespace scene::art {

using engine::AudioClip;

namespace sounds {

float Hash01(uint32_t i) {
    i ^= i >> 16;
    i *= 0x7feb352du;
    i ^= i >> 15;
    i *= 0x846ca68bu;
    i ^= i >> 16;
    // The top 24 bits over 2^24: a float holds every such value exactly, so the largest result is
    // 16777215/16777216 and never rounds up to 1.
    return float(i >> 8) / 16777216.0f;
}

AudioClip Finish(engine::Synth::Signal& s, const std::string& name, float peak) {
    engine::Synth::TrimSilence(s);
    engine::Synth::Normalize(s, peak);
    return engine::Synth::ToClip(s, name);
}

}  // namespace sounds

std::span<const SoundRecipe> SoundRecipes() {
    // The seven sounds the game's rules name come from the tag table; the rest are the screens' own.
    static const SoundRecipe kSounds[] = {
        {GameTags::MotorSFX.c_str(), sounds::Motor, true},
        {GameTags::EngineStartSFX.c_str(), sounds::EngineStart, false},
        {"button", sounds::Button, false},
        {"coin", sounds::Coin, false},
        {GameTags::DieGangSFX.c_str(), sounds::DieGang, false},
        {GameTags::PowerUpSFX.c_str(), sounds::PowerUp, false},
        {GameTags::GateOpenSFX.c_str(), sounds::GateOpen, false},
        {GameTags::FloorCrackSFX.c_str(), sounds::FloorCrack, false},
        {GameTags::FightSFX.c_str(), sounds::Fight, true, sounds::FightSong, sounds::FinishFight},
        {kMusicSound, sounds::Music, true, sounds::MusicSong, sounds::FinishMusic},
    };
    return kSounds;
}

const std::vector<std::string>& SoundNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const SoundRecipe& recipe : SoundRecipes()) all.emplace_back(recipe.name);
        return all;
    }();
    return names;
}

namespace {
// std::less<> lets find take a string_view without building a std::string.
std::map<std::string, AudioClip, std::less<>>& Rendered() {
    static std::map<std::string, AudioClip, std::less<>> cache;
    return cache;
}

bool gLater = false;  // the sounds come after the scene (SoundsLater)

// The recipe's sound, rendered now and kept.
AudioClip Render(const SoundRecipe& recipe) {
    AudioClip clip = recipe.render();
    Rendered().emplace(std::string(recipe.name), clip);
    return clip;
}

std::vector<std::function<void()>> StepsForUnrendered() {
    std::vector<std::function<void()>> steps;
    for (const SoundRecipe& recipe : SoundRecipes()) {  // a static table: the recipes outlive the steps
        if (Rendered().count(recipe.name)) continue;
        if (!recipe.song) {
            steps.push_back([&recipe] {
                // Checked again as the step runs, since MakeSound may have rendered the sound
                // after the list was made.
                if (!Rendered().count(recipe.name)) Render(recipe);
            });
            continue;
        }
        // All steps of a song share this one render, which lives until the last of them is
        // destroyed.
        auto song = std::make_shared<engine::Synth::SongRender>(recipe.song());
        for (size_t i = 0; i < song->Pieces(); ++i)
            steps.push_back([song, name = std::string(recipe.name), finish = recipe.finish] {
                // StepPiece comes first in the condition so the render advances even when the name
                // is already cached.
                if (song->StepPiece() && !Rendered().count(name)) Rendered().emplace(name, finish(song->signal()));
            });
    }
    return steps;
}
}  // namespace

AudioClip MakeSound(std::string_view name) {
    auto& cache = Rendered();
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    // A known sound that is not cached while gLater is set gives an empty clip without the
    // warning, and that clip is not stored, so a later call can still get the real one.
    for (const SoundRecipe& recipe : SoundRecipes())
        if (name == recipe.name) return gLater ? AudioClip{} : Render(recipe);
    engine::Log::Warning("no sound named \"" + std::string(name) + "\"");
    return {};
}

std::vector<std::function<void()>> SoundSteps() {
    if (gLater) return {};
    return StepsForUnrendered();
}

void SoundsLater(bool later) { gLater = later; }
bool SoundsComeLater() { return gLater; }

std::vector<std::function<void()>> LaterSoundSteps() {
    // Goes round SoundSteps, which returns nothing while the flag is set.
    std::vector<std::function<void()>> steps = StepsForUnrendered();
    steps.push_back([] { gLater = false; });
    return steps;
}

}  // namespace scene::art
