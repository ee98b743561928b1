#pragma once
// Tweens of a source's volume (an engine that swells as the run starts, music that fades out).
#include "platform/Tween.h"
#include "platform/audio/AudioSource.h"

namespace engine {

inline Tween TweenVolume(AudioSource& source, float end, float duration) {
    AudioSource* s = &source;
    return Tweens::To(&source, [s] { return s->volume(); }, [s](float v) { s->SetVolume(v); }, end, duration);
}

}  // namespace engine
