// vantorro-sim: runs the game headless. No window, no GPU, no sound device.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <string>

#include "platform/DataDir.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "app/common/Args.h"
#include "app/common/Autoplay.h"
#include "app/common/GameLoop.h"
#include "game/LevelManager.h"
#include "gang/PlayerController.h"
#include "platform/Screen.h"
#include "platform/input/InputInjector.h"
#include "platform/storage/Preferences.h"

namespace {
using app::ParseDouble;
using app::ParseLong;

const char* kUsage =
    "usage: vantorro-sim [options]\n"
    "  --frames N        frames to run (default 600)\n"
    "  --dt SECONDS      frame time (default 1/60)\n"
    "  --seed N          seed of the random generator (default: from the clock)\n"
    "  --data-dir DIR    keep saves in DIR (default: a scratch folder removed at exit)\n"
    "  --level N         the stored level before the scene loads\n"
    "  --autoplay        tap to start, then steer the gang from side to side\n"
    "  --json            print JSON lines: the level's layout once it is built, then the summary\n"
    "  --verbose         print the information log\n"
    "  --scene N         start in scene N (0 the game, 1 the engine showcase)\n"
    "  --help            this text\n";

struct Options {
    long frames = 600;
    double dt = 1.0 / 60.0;
    bool seeded = false;
    unsigned long long seed = 0;
    std::string dataDir;
    bool json = false;
    bool verbose = false;
    long level = 0;  // 0: as stored
    bool autoplay = false;
    long scene = 0;
};

void PrintLayout() {
    LevelManager* level = LevelManager::instance.get();
    if (!level) {
        std::printf("{\"layout\":null}\n");
        return;
    }
    const LevelLayoutSummary& s = level->layoutSummary();
    std::printf("{\"level\":%d,\"obstacleSlots\":%d,\"pickupSlots\":%d,\"sideObstacles\":%d,"
                "\"alignedObstacles\":%d,\"gates\":%d,\"bikeSpawnPoints\":%d,\"cashPickups\":%d}\n",
                s.level, s.obstacleSlots, s.pickupSlots, s.sideObstacles, s.alignedObstacles, s.gates,
                s.bikeSpawnPoints, s.cashPickups);
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "vantorro-sim: %s\n%s", message.c_str(), kUsage);
    return 2;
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
        } else if (a == "--autoplay") {
            opt.autoplay = true;
        } else if (a == "--scene") {
            const char* v = value("--scene");
            if (!v || !ParseLong(v, opt.scene) || opt.scene < 0 || opt.scene > 1) return Fail("--scene needs 0 or 1");
        } else if (a == "--level") {
            const char* v = value("--level");
            if (!v || !ParseLong(v, opt.level) || opt.level < 1 || opt.level > 1000000)
                return Fail("--level needs a whole number from 1 to 1000000");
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
    app::GameOptions gameOptions;
    gameOptions.dataDir = opt.dataDir;
    gameOptions.seeded = opt.seeded;
    gameOptions.seed = opt.seed;
    gameOptions.quietLog = !opt.verbose;
    gameOptions.scene = int(opt.scene);
    // Without a data directory on the command line the run keeps its files in a scratch folder removed at
    // exit: a simulated run never touches the player's own progress.
    std::filesystem::path scratch;
    if (opt.dataDir.empty()) {
        std::error_code ec;
        scratch = std::filesystem::temp_directory_path(ec) / ("vantorro-sim-" + std::to_string(::getpid()));
        std::filesystem::remove_all(scratch, ec);
        gameOptions.dataDir = scratch.string();
    }
    SetDataDirectory(gameOptions.dataDir);
    if (opt.level > 0) Preferences::SetInt("levelSaveID", int(opt.level));

    app::GameLoop game;
    game.Start(gameOptions, nullptr, nullptr);
    Engine& engine = Engine::Get();
    app::Autoplay autoplay;
    for (long f = 0; f < opt.frames; ++f) {
        if (opt.autoplay) autoplay.Drive(f);
        game.Frame(float(opt.dt));
        if (f == 0 && opt.json) PrintLayout();
    }

    double seconds = Time::realtimeAsDouble();
    size_t live = engine.LiveObjectCount();
    PlayerController* gang = LevelManager::instance ? LevelManager::instance->playerController.get() : nullptr;
    int bikes = gang ? int(gang->bikes.size()) : 0;
    float z = gang ? gang->transform().position().z : 0;
    if (opt.json) {
        std::printf("{\"frames\":%ld,\"seconds\":%.3f,\"objects\":%zu,\"scene\":%d,\"bikes\":%d,\"gangZ\":%.2f}\n",
                    opt.frames, seconds, live, engine.activeSceneIndex(), bikes, double(z));
    } else {
        std::printf("vantorro-sim: %ld frames, %.3f s simulated, %zu live objects\n", opt.frames, seconds, live);
    }
    game.Shutdown();
    if (!scratch.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
    }
    return 0;
}
