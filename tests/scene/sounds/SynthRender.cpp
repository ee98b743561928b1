// Renders every game sound to a WAV file: synth_render <folder>. Prints each clip's length,
// whether it loops and the time it took, so the sounds can be listened to and checked with other tools.
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "platform/audio/WavFile.h"
#include "scene/art/SoundArt.h"

using namespace engine;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: synth_render <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    double total = 0;
    for (const scene::art::SoundRecipe& r : scene::art::SoundRecipes()) {
        const auto start = std::chrono::steady_clock::now();
        const AudioClip clip = r.render();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        total += ms;
        if (!WriteWav(folder / (std::string(r.name) + ".wav"), clip)) return 1;
        std::printf("%s %.6f %s %.2f\n", r.name, double(clip.length()), r.loop ? "loop" : "once", ms);
    }
    std::fprintf(stderr, "rendered every sound in %.1f ms\n", total);
    return 0;
}
