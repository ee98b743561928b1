// The crashes: a bike knocked out of the gang, the base's floor breaking up.
#include "scene/art/SoundRecipes.h"

#include "platform/audio/Synth.h"

namespace scene::art::sounds {

using namespace engine::Synth;
using engine::AudioClip;

// A bike knocked out of the gang: a crunch of metal, a clang, and a falling "wah".
AudioClip DieGang() {
    // The two noises get a signal of their own so that the low-pass dulls them alone; the falling
    // tone and the clangs join afterwards and keep their highs.
    Signal crunch = Signal::OneShot();
    Noise body;
    body.color = NoiseColor::Brown;
    body.hold = 0.06f;
    body.envelope = {0.002f, 0.3f, 0.0f, 0.1f};
    body.gain = 0.9f;
    body.seed = 7;
    AddNoise(crunch, body);
    Noise grit;
    grit.color = NoiseColor::White;
    grit.hold = 0.03f;
    grit.envelope = {0.001f, 0.12f, 0.0f, 0.05f};
    grit.gain = 0.5f;
    grit.seed = 8;
    AddNoise(crunch, grit, 0.01f);
    LowPass(crunch, 2600, 400);

    Signal s = Signal::OneShot();
    Mix(s, crunch);
    Tone fall;
    fall.wave = Wave::Square;
    fall.duty = 0.3f;
    fall.frequency = 440;
    fall.endFrequency = 70;
    fall.sweepTime = 0.5f;
    fall.hold = 0.38f;
    fall.envelope = {0.004f, 0.1f, 0.6f, 0.15f};
    fall.gain = 0.28f;
    AddTone(s, fall, 0.03f);
    // 1787 / 1320 is about 1.35, not a whole-number ratio, and such clashing partials are what the
    // ear takes for struck metal.
    for (float f : {1320.0f, 1787.0f}) {
        Tone clang;
        clang.wave = Wave::Triangle;
        clang.frequency = f;
        clang.hold = 0.01f;
        clang.envelope = {0.001f, 0.3f, 0.0f, 0.12f};
        clang.gain = 0.18f;
        AddTone(s, clang, 0.005f);
    }
    Saturate(s, 1.8f);
    return Finish(s, "DieGang", 0.52f);
}

// The base's floor breaking up: a low rumble swelling under sharp cracks, ending in a heavy crack.
AudioClip FloorCrack() {
    Signal rumble = Signal::OneShot();
    Noise deep;
    deep.color = NoiseColor::Brown;
    deep.hold = 1.1f;
    deep.envelope = {0.35f, 0.3f, 0.8f, 0.45f};
    deep.gain = 0.8f;
    deep.seed = 21;
    AddNoise(rumble, deep);
    LowPass(rumble, 240);

    Signal cracks = Signal::OneShot();
    // The start time of the next crack. It adds up over the loop, so changing one gap moves all
    // that follows, the final crack and thump included.
    float t = 0.04f;
    for (uint32_t i = 0; i < 11; ++i) {
        Noise crack;
        crack.color = NoiseColor::White;
        // Size, loudness and gap come from hashes of i, so the clip is the same on each build. The
        // offsets 1, 2 and 3 on a stride of 7 keep the three draws from sharing an input.
        crack.hold = 0.008f + 0.012f * Hash01(i * 7 + 1);
        crack.envelope = {0.001f, 0.04f, 0.0f, 0.03f};
        crack.gain = 0.5f + 0.5f * Hash01(i * 7 + 2);
        crack.seed = 40 + i;
        AddNoise(cracks, crack, t);
        t += 0.05f + 0.1f * Hash01(i * 7 + 3);
    }
    Noise last;
    last.color = NoiseColor::Pink;
    last.hold = 0.06f;
    last.envelope = {0.001f, 0.25f, 0.0f, 0.15f};
    last.gain = 1.0f;
    last.seed = 60;
    AddNoise(cracks, last, t + 0.05f);
    // Cutting the cracks below 700 leaves the low end to the rumble. It must come before the
    // thump, whose sweep from 110 to 38 would be filtered away.
    HighPass(cracks, 700);

    Signal s = Signal::OneShot();
    Mix(s, rumble);
    Mix(s, cracks, 0.8f);
    Tone thump;
    thump.wave = Wave::Sine;
    thump.frequency = 110;
    thump.endFrequency = 38;
    thump.hold = 0.12f;
    thump.envelope = {0.002f, 0.3f, 0.0f, 0.2f};
    thump.gain = 0.7f;
    // Starts at the same t + 0.05 as the last crack, so the two are heard as one blow.
    AddTone(s, thump, t + 0.05f);
    Saturate(s, 1.5f);
    return Finish(s, "FloorCrack", 0.55f);
}

}  // namespace scene::art::sounds
