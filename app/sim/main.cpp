// vantorro-sim: runs the game headless. No window, no GPU, no sound device.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/DataDir.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "scene/Scenes.h"

namespace {

const char* kUsage =
    "usage: vantorro-sim [options]\n"
    "  --frames N        frames to run (default 600)\n"
    "  --dt SECONDS      frame time (default 1/60)\n"
    "  --seed N          seed of the random generator (default: from the clock)\n"
    "  --data-dir DIR    where saves are kept (default $XDG_DATA_HOME/vantorro or ~/.local/share/vantorro)\n"
    "  --json            print the summary as one JSON line\n"
    "  --verbose         print the information log\n"
    "  --help            this text\n";

struct Options {
    long frames = 600;
    double dt = 1.0 / 60.0;
    bool seeded = false;
    unsigned long long seed = 0;
    std::string dataDir;
    bool json = false;
    bool verbose = false;
};

int Fail(const std::string& message) {
    std::fprintf(stderr, "vantorro-sim: %s\n%s", message.c_str(), kUsage);
    return 2;
}

bool ParseLong(const char* text, long& out) {
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (errno || !end || *end || end == text) return false;
    out = v;
    return true;
}

bool ParseDouble(const char* text, double& out) {
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(text, &end);
    if (errno || !end || *end || end == text || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* flag) -> const char* {
            if (i + 1 >= argc) return nullptr;
            (void)flag;
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--json") {
            opt.json = true;
        } else if (a == "--verbose") {
            opt.verbose = true;
        } else if (a == "--frames") {
            const char* v = value("--frames");
            if (!v || !ParseLong(v, opt.frames) || opt.frames < 0) return Fail("--frames needs a whole number of 0 or more");
        } else if (a == "--dt") {
            const char* v = value("--dt");
            if (!v || !ParseDouble(v, opt.dt) || opt.dt <= 0 || opt.dt > 1)
                return Fail("--dt needs a number of seconds above 0 and at most 1");
        } else if (a == "--seed") {
            const char* v = value("--seed");
            long s = 0;
            if (!v || !ParseLong(v, s) || s < 0) return Fail("--seed needs a whole number of 0 or more");
            opt.seeded = true;
            opt.seed = static_cast<unsigned long long>(s);
        } else if (a == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v || !*v) return Fail("--data-dir needs a directory");
            opt.dataDir = v;
        } else {
            return Fail("unknown option '" + a + "'");
        }
    }

    using namespace engine;
    Log::SetQuiet(!opt.verbose);
    if (!opt.dataDir.empty()) SetDataDirectory(opt.dataDir);
    if (opt.seeded) Random::Seed(opt.seed);
    else Random::SeedFromClock();

    scene::RegisterScenes();
    Engine& engine = Engine::Get();
    engine.LoadSceneNow(0);
    for (long f = 0; f < opt.frames; ++f) engine.Tick(float(opt.dt));

    double seconds = Time::realtimeAsDouble();
    size_t live = engine.LiveObjectCount();
    if (opt.json) {
        std::printf("{\"frames\":%ld,\"seconds\":%.3f,\"objects\":%zu,\"scene\":%d}\n", opt.frames, seconds, live,
                    engine.activeSceneIndex());
    } else {
        std::printf("vantorro-sim: %ld frames, %.3f s simulated, %zu live objects\n", opt.frames, seconds, live);
    }
    return 0;
}
