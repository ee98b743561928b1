// vantorro-sim: runs the game headless. No window, no GPU, no sound device.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "app/common/Args.h"
#include "app/common/Autoplay.h"
#include "app/common/GameLoop.h"
#include "app/common/LevelOutcome.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "gang/PlayerController.h"

namespace {
// Runs the game for a bounded number of fixed-length frames and reports on stdout. main turns the
// command line into an Options, copies what the game needs into app::GameOptions and starts
// app::GameLoop before it asks for the engine. Each pass of the loop lets the autoplay act, runs
// one frame, prints a layout line when a new level is up, then asks the outcome reader whether a
// level ended. The summary reads the live scene, so it comes before Shutdown. The exit code is 0
// for a finished run or the help text, 1 when the game cannot start, 2 for a bad command line.
const char* kUsage =
    "usage: vantorro-sim [options]\n"
    "  --frames N        frames to run (default 600; with --levels, at most 3 minutes a level)\n"
    "  --dt SECONDS      frame time (default 1/60; 0.0001 to 1)\n"
    "  --seed N          seed of the random generator (default: from the clock)\n"
    "  --data-dir DIR    keep saves in DIR (default: a scratch folder removed at exit)\n"
    "  --level N         the stored level before the scene loads (1 to 1000000)\n"
    "  --levels K        play until K levels have ended, each followed by the next (1 to 10000)\n"
    "  --autoplay        play as a player would: press Start, walk the base for its items and out,\n"
    "                    steer for pickups and round obstacles, tap the duel, take the next level\n"
    "                    on the win screen and Retry on the loss screen; after every fifth level\n"
    "                    buy and equip the cheapest thing the shop sells that the coins reach\n"
    "  --watch-ads       with --autoplay, take the win screen's bonus through the rewarded ad\n"
    "  --json            print JSON lines: each level's layout once it is built (with the index of\n"
    "                    the leader's motor), one levelEnd line per level ended, then the summary\n"
    "  --verbose         print the information log\n"
    "  --scene N         start in scene N (0 the game, 1 the engine showcase)\n"
    "  --help            this text\n";

constexpr long kMaxLevels = 10000;
constexpr long kFramesPerLevel = 3 * 60 * 60;  // at 60 frames a second, a level takes well under a minute

struct Options {
    long frames = 600;
    // Tells an explicit --frames 600 from the default 600, since only the default gives way to the
    // limit worked out for --levels.
    bool framesGiven = false;
    long levels = 0;  // 0: run the frames only
    double dt = 1.0 / 60.0;
    // A flag of its own, because 0 is a seed the user may ask for.
    bool seeded = false;
    unsigned long long seed = 0;
    std::string dataDir;
    bool json = false;
    bool verbose = false;
    long level = 0;  // 0: as stored
    bool autoplay = false;
    bool watchAds = false;
    long scene = 0;
};

// Needs a frame to have run, since the layout is built in a level's first frame. A scene without a
// LevelManager gets a null layout, so the reader still finds a line.
void PrintLayout() {
    LevelManager* level = LevelManager::instance.get();
    if (!level) {
        std::printf("{\"layout\":null}\n");
        return;
    }
    const LevelLayoutSummary& s = level->layoutSummary();
    std::printf("{\"level\":%d,\"obstacleSlots\":%d,\"pickupSlots\":%d,\"sideObstacles\":%d,"
                "\"alignedObstacles\":%d,\"gates\":%d,\"bikeSpawnPoints\":%d,\"cashPickups\":%d,\"leaderMotor\":%d}\n",
                s.level, s.obstacleSlots, s.pickupSlots, s.sideObstacles, s.alignedObstacles, s.gates,
                s.bikeSpawnPoints, s.cashPickups, app::LeaderMotorIndex());
}

// Writes to stderr, which keeps stdout clear for the JSON lines, and returns the exit code so that
// main can return the call itself.
int Fail(const std::string& message) {
    std::fprintf(stderr, "vantorro-sim: %s\n%s", message.c_str(), kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    app::Args args(argc, argv);
    while (args.Next()) {
        // Only options that take a value can clear this; plain switches leave it true.
        bool ok = true;
        if (args.Is("--help") || args.Is("-h")) {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (args.Is("--json")) {
            opt.json = true;
        } else if (args.Is("--verbose")) {
            opt.verbose = true;
        } else if (args.Is("--autoplay")) {
            opt.autoplay = true;
        } else if (args.Is("--watch-ads")) {
            opt.watchAds = true;
        } else if (args.Is("--scene")) {
            ok = args.Long(opt.scene, 0, 1);
        } else if (args.Is("--level")) {
            ok = args.Long(opt.level, 1, GameManager::kLastLevel);
        } else if (args.Is("--frames")) {
            ok = args.Long(opt.frames, 0, app::kMaxFrames);
            opt.framesGiven = true;
        } else if (args.Is("--levels")) {
            // The lower bound of 1 keeps 0 free to mean that no level count was given.
            ok = args.Long(opt.levels, 1, kMaxLevels);
        } else if (args.Is("--dt")) {
            // Below a ten-thousandth of a second a frame time is lost in the engine's float clock.
            ok = args.Double(opt.dt, 0.0001, 1, "a number of seconds from 0.0001 to 1");
        } else if (args.Is("--seed")) {
            // Parsed as a signed long from 0 up, so the cast below cannot change the value.
            long s = 0;
            ok = args.Long(s, 0, LONG_MAX);
            opt.seeded = true;
            opt.seed = static_cast<unsigned long long>(s);
        } else if (args.Is("--data-dir")) {
            ok = args.Text(opt.dataDir, "a directory");
        } else {
            return Fail("unknown option '" + args.flag() + "'");
        }
        if (!ok) return Fail(args.error());
    }

    // Checked after the loop so that the two options may come in either order.
    if (opt.watchAds && !opt.autoplay) return Fail("--watch-ads needs --autoplay");

    using namespace engine;
    app::GameOptions gameOptions;
    gameOptions.dataDir = opt.dataDir;
    gameOptions.seeded = opt.seeded;
    gameOptions.seed = opt.seed;
    gameOptions.quietLog = !opt.verbose;
    gameOptions.scene = int(opt.scene);
    gameOptions.level = int(opt.level);
    // Without a data directory on the command line the run keeps its files in a private scratch folder
    // removed at exit: a simulated run never touches the player's own progress.
    gameOptions.scratchData = true;

    app::GameLoop game;
    // The two null pointers stand where the web build passes its renderer and its sound device.
    if (!game.Start(gameOptions, nullptr, nullptr)) {
        std::fprintf(stderr, "vantorro-sim: cannot make a scratch folder for the run; give one with --data-dir\n");
        return 1;
    }
    Engine& engine = Engine::Get();
    app::Autoplay autoplay;
    autoplay.watchAds = opt.watchAds;
    app::LevelOutcomeReader outcomes;
    // Levels follow one another through the end screens' buttons (the autoplay's, or nobody's).
    if (opt.levels > 0 && !opt.framesGiven)
        opt.frames = std::min(app::kMaxFrames, opt.levels * long(kFramesPerLevel / (60 * opt.dt)));
    long ended = 0, f = 0;
    engine::Ref<LevelManager> layoutShown;  // the level load whose layout is printed; empty after a reload
    for (; f < opt.frames && (opt.levels == 0 || ended < opt.levels); ++f) {
        if (opt.autoplay) autoplay.Drive();
        // Every frame gets the same dt, however long the machine took over the last one.
        game.Frame(float(opt.dt));
        // One layout line per level load, once its first frame has built the track and the leader's bike.
        if (opt.json && (f == 0 || (!layoutShown && LevelManager::instance &&
                                    LevelManager::instance->layoutSummary().level > 0))) {
            // The first frame prints whatever it finds, even a null layout. Later frames print
            // only when no load is remembered and the new level's number is above 0, which holds a
            // line back until its layout exists.
            PrintLayout();
            layoutShown = LevelManager::instance;
        }
        // Observed after every frame, with or without --json, because the count of ended levels
        // also stops the loop.
        if (const app::LevelOutcome* end = outcomes.Observe()) {
            ++ended;
            if (opt.json) std::printf("%s\n", app::ToJson(*end).c_str());
        }
    }
    // From here on this is the number of frames run: if the last level asked for ends in the 400th
    // frame, f is 400 whatever the limit was.
    opt.frames = f;

    double seconds = Time::realtimeAsDouble();
    size_t live = engine.LiveObjectCount();
    // Without a level or a gang, the bike count and position below are reported as 0.
    PlayerController* gang = LevelManager::instance ? LevelManager::instance->playerController.get() : nullptr;
    int bikes = gang ? int(gang->bikes.size()) : 0;
    float z = gang ? gang->transform().position().z : 0;
    if (opt.json) {
        // endLine: the level being played when the run stopped has seen the gang past its end line.
        std::printf("{\"frames\":%ld,\"seconds\":%.3f,\"objects\":%zu,\"scene\":%d,\"bikes\":%d,\"gangZ\":%.2f,"
                    "\"levelsEnded\":%ld,\"endLine\":%s}\n",
                    opt.frames, seconds, live, engine.activeSceneIndex(), bikes, double(z), ended,
                    outcomes.current().reachedEndLine ? "true" : "false");
    } else {
        std::printf("vantorro-sim: %ld frames, %.3f s simulated, %zu live objects\n", opt.frames, seconds, live);
    }
    game.Shutdown();
    return 0;
}
