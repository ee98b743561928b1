#pragma once
// Ready-made sounds from the synthesiser, as examples of its use and as first versions of the game's
// sounds. Every call renders afresh (a few milliseconds each), so render once at start-up and keep the
// clip. One-shots start and end at silence and peak below full scale; loops are exactly their stated length
// and their end flows into their start, so they can be played looping at any pitch.
#include "platform/audio/AudioClip.h"

namespace engine::Synth::Recipes {

AudioClip Coin();         // one-shot, about 0.5 s: a bright two-note ding
AudioClip Pickup();       // one-shot, about 0.65 s: a quick rising arpeggio
AudioClip Hit();          // one-shot, about 0.15 s: a crunchy thump
AudioClip Explosion();    // one-shot, about 1.3 s: a boom that rumbles away
AudioClip Click();        // one-shot, about 0.02 s: a button press
AudioClip Whoosh();       // one-shot, about 0.4 s: air rushing past
AudioClip GateChime();    // one-shot, about 1.7 s: a rising bell arpeggio, for a door or gate opening
AudioClip EngineStart();  // one-shot, 2 s: a starter cranking, the engine catching and revving
AudioClip EngineLoop();   // loop, 1 s: a twin-cylinder motorbike engine; play faster (pitch) for more speed
AudioClip FightLoop();    // loop, 32 steps at 140 bpm (about 3.43 s): pounding drums and a gritty bass
AudioClip MusicLoop();    // loop, 4 bars at 120 bpm (8 s): a light, happy tune

}  // namespace engine::Synth::Recipes
