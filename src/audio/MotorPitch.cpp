/*
 * Makes the engine sound follow the gang's speed. Start points the controller's engineSound at the
 * manager's looping motor voice, and Update then sets the pitch on whatever engineSound refers to.
 * The manager's voices must exist by Start, or the controller keeps its own source.
 */
#include "audio/MotorPitch.h"

#include "audio/AudioManagerMain.h"
#include "game/GameTags.h"
#include "gang/PlayerController.h"
#include "platform/Math.h"
#include "platform/audio/AudioSource.h"

void MotorPitch::Start() {
    PlayerController* controller = gang.get();
    AudioManagerMain* audio = AudioManagerMain::instance.get();
    if (!controller || !audio) return;
    for (SoundClips& entry : audio->soundClips) {
        if (entry.clipName != GameTags::MotorSFX || !entry.audioSource) continue;
        // Two engine loops at once would beat against each other: the gang drives the manager's.
        engine::AudioSource* own = controller->engineSound.get();
        // Skipped when both are the same source, which would otherwise silence the voice about to
        // be used.
        if (own && own != entry.audioSource.get()) own->SetEnabled(false);
        controller->engineSound = entry.audioSource;
        entry.audioSource->SetLoop(true);
        return;
    }
}

float MotorPitch::PitchFor(float speed, float cruise) const {
    // Avoids dividing by zero. Otherwise half the cruise speed gives the midpoint of the two
    // pitches, and speeds beyond cruise stay at highPitch.
    if (cruise <= 0) return lowPitch;
    return engine::Lerp(lowPitch, highPitch, engine::Clamp01(speed / cruise));
}

void MotorPitch::Update() {
    PlayerController* controller = gang.get();
    if (!controller) return;
    if (engine::AudioSource* voice = controller->engineSound.get())
        voice->SetPitch(PitchFor(controller->speed, controller->movingForwardSpeed));
}
