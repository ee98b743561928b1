#pragma once
// How the game's sounds are made: one render function per sound, named after the sound (SoundArt.cpp
// lists them under their names), and the helpers they share. Every call renders afresh. One-shots start
// and end at silence and peak below full scale; loops are exactly their stated length and their end flows
// into their start, so they can be played looping at any pitch.
#include <cstdint>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"
#include "platform/audio/SynthSequencer.h"

namespace scene::art::sounds {

// A fixed pseudo-random value in [0, 1) for an index: small irregularities that are the same on every run.
float Hash01(uint32_t i);
// A one-shot's last steps: the silence at its ends trimmed, its peak set, a clip under `name`.
engine::AudioClip Finish(engine::Synth::Signal& s, const std::string& name, float peak);

// MotorSounds.cpp
engine::AudioClip Motor();        // loop, 1 s: the twin engine running; played faster (pitch) for more speed
engine::AudioClip EngineStart();  // one-shot, 2 s: the starter cranking, the engine catching and revving
// JingleSounds.cpp
engine::AudioClip Button();       // one-shot, about 0.07 s: a soft pop with a tick
engine::AudioClip Coin();         // one-shot, about 0.5 s: a bright two-note ding
engine::AudioClip PowerUp();      // one-shot, about 0.8 s: a rising sweep under an arpeggio
engine::AudioClip GateOpen();     // one-shot, about 1.7 s: a rising bell arpeggio
// CrashSounds.cpp
engine::AudioClip DieGang();      // one-shot, about 0.6 s: a crunch of metal, a clang, a falling "wah"
engine::AudioClip FloorCrack();   // one-shot, about 1.5 s: a swelling rumble under cracks
// MusicSounds.cpp
engine::AudioClip Music();        // loop, 8 bars at 132 bpm (about 14.5 s)
// The songs in two halves, for rendering them a piece at a time: the song, and its finished mix.
engine::Synth::Song MusicSong();
engine::AudioClip FinishMusic(engine::Synth::Signal& mix);
engine::AudioClip Fight();        // loop, 32 steps at 140 bpm (about 3.43 s): pounding drums and a gritty bass
engine::Synth::Song FightSong();
engine::AudioClip FinishFight(engine::Synth::Signal& mix);

}  // namespace scene::art::sounds
