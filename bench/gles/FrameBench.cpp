// The game scene against the engine showcase, side by side on the GLES renderer: the game at level 10
// with a 40-bike gang riding under the autoplay's finger, the showcase as it animates, both at 540 × 960.
//
// Each scene runs as the real game runs it (one GameLoop, the real scene code) while a recording device
// keeps a copy of every frame it is handed; the time of the frame's game and engine code (the tick, less
// the copy) is kept with it. The recorded frames are then drawn interleaved, a game frame then a showcase
// frame, each timed from the start of Draw until the GPU has finished it, so that a busy machine slows
// both alike: quote the ratios. A frame's cost is its tick plus its draw. Not a unit test: run it under a
// display, with the thread count pinned:
//   LP_NUM_THREADS=2 xvfb-run -a -s '-screen 0 1280x1024x24' ./frame-bench [frames] [screenshot prefix]
//       [level=N] [gang=N]     (the level, 10 unless given; the gang grown to N bikes, 40 unless given)
//       [breakdown]            (each frame drawn again without each of its parts, to price them)
//       [parts=off]            (the meshes sent to the driver in one piece, as a hardware driver gets them)
//       [profile=game|showcase] (that scene's frames drawn over and over, nothing printed: for a profiler)
// After the timed frames, the approach to the fight with the rival gang (from the end line to the riders
// jumping off) is drawn once for its triangles.
// The pictures go to PREFIX-game.png, PREFIX-showcase.png, PREFIX-fight.png and
// PREFIX-game-full-detail.png; without a prefix (or with an empty one), to frame-bench-*.png beside the
// program, in the build folder, never into the folder it was started from (which may be the source tree).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "../GangRide.h"
#include "app/common/Autoplay.h"
#include "app/common/GameLoop.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "gang/Bike.h"
#include "gang/PlayerController.h"
#include "platform/Engine.h"
#include "platform/Screen.h"
#include "platform/backend/gles/GlesRenderer.h"
#include "platform/backend/gles/GlesView.h"
#include "platform/graphics/PngWriter.h"
#include "platform/graphics/SharedMeshes.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/RenderGather.h"
#include "platform/storage/Preferences.h"
#include "support/TestWindow.h"

namespace engine {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kDt = 1.0f / 60.0f;

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Hands textures to the real renderer and keeps a copy of each frame instead of drawing it. Textures are
// never destroyed, so that a recorded frame still finds its own after its scene is gone.
class RecordingRenderer final : public Renderer {
public:
    explicit RecordingRenderer(GlesRenderer& real) : real_(real) {}

    void Draw(const RenderFrame& frame) override {
        if (!target_) return;
        auto start = Clock::now();
        target_->push_back(frame);
        copyTime_ += Clock::now() - start;
    }
    TextureId CreateTexture(int width, int height, int channels, const uint8_t* pixels, bool linearFilter) override {
        return real_.CreateTexture(width, height, channels, pixels, linearFilter);
    }
    bool UpdateTexture(TextureId id, const uint8_t* pixels) override { return real_.UpdateTexture(id, pixels); }
    bool UpdateTextureRegion(TextureId id, int x, int y, int width, int height, const uint8_t* pixels) override {
        return real_.UpdateTextureRegion(id, x, y, width, height, pixels);
    }
    TextureId CreateRenderTarget(int width, int height) override { return real_.CreateRenderTarget(width, height); }
    void DestroyTexture(TextureId) override {}
    bool ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) override {
        return real_.ReadPixels(x, y, width, height, rgba);
    }
    RenderStats Stats() const override { return real_.Stats(); }

    void RecordInto(std::vector<RenderFrame>* target) { target_ = target; }
    Clock::duration TakeCopyTime() { return std::exchange(copyTime_, Clock::duration{}); }

private:
    GlesRenderer& real_;
    std::vector<RenderFrame>* target_ = nullptr;
    Clock::duration copyTime_{};
};

struct Recording {
    std::vector<RenderFrame> frames;
    std::vector<double> tick;  // ms of game and engine code per frame
    std::vector<double> draw;  // ms of Draw + glFinish per frame
    std::vector<int> triangles, drawCalls, instancesDrawn, submittedTriangles;
    size_t instancesGathered = 0;
};

// Runs `frames` frames of the loaded scene, recording each; `step` runs before each frame.
template <typename Step>
void Record(app::GameLoop& game, RecordingRenderer& device, Recording& out, int frames, Step step) {
    out.frames.reserve(size_t(frames));
    out.tick.reserve(size_t(frames));
    device.RecordInto(&out.frames);
    for (int i = 0; i < frames; ++i) {
        step(i);
        device.TakeCopyTime();
        auto start = Clock::now();
        game.Frame(kDt);
        out.tick.push_back(Ms(Clock::now() - start - device.TakeCopyTime()));
    }
    device.RecordInto(nullptr);
}

// The showcase (the scene the loop started in), settled for a second first.
void RecordShowcase(app::GameLoop& game, RecordingRenderer& device, Recording& out, int frames) {
    for (int f = 0; f < 60; ++f) game.Frame(kDt);
    Record(game, device, out, frames, [](int) {});
}

struct RideOptions {
    int level = 10;
    int gang = 40;  // bikes the gang is grown to (0: as the level starts it)
};

// What the gather walks on the scene as it is now: its drawables and how many are off (inactive or
// disabled); the mesh renderers out of view, by family and by where they are (behind the camera, past its
// far plane, off to a side); and, grouping the renderers by their ancestor a given number of levels below
// the scene's roots, how many lie in groups with nothing in view (no mesh, no shadow caster): what a
// gather testing whole models first would leave unvisited at that depth.
void PrintGatherCensus(RenderFrame& frame) {
    constexpr size_t kDepths = 7;
    struct Group {
        const Transform* model;
        int renderers;
        bool inView;
    };
    std::vector<Group> groups[kDepths];
    struct Culled {
        std::string family;
        int behind = 0, beyond = 0, aside = 0;
    };
    std::vector<Culled> culled;  // renderers out of view, by mesh family and where they are
    size_t drawables = 0, off = 0, meshes = 0;
    DrawList list(frame);
    const RenderCamera& camera = frame.camera;
    const Vec3 forward = camera.rotation * Vec3(0, 0, 1);
    const MeshLibrary& library = SharedMeshes();
    std::vector<const Transform*> chain;
    Drawable::All().ForEach([&](Drawable& d) {
        ++drawables;
        if (!d.isActiveAndEnabled()) {
            ++off;
            return;
        }
        auto* renderer = dynamic_cast<MeshRenderer*>(&d);
        if (!renderer || renderer->mesh() == 0) return;
        ++meshes;
        Transform& t = renderer->transform();
        const float radius = library.BoundingRadius(renderer->mesh());
        bool inView = renderer->castsShadow() || list.MayBeVisibleIn(t, library.Bounds(renderer->mesh()).Center(), radius);
        if (!inView) {
            std::string_view name = library.Name(renderer->mesh());
            std::string family(name.substr(0, name.find('/')));
            auto f = std::find_if(culled.begin(), culled.end(), [&](const Culled& c) { return c.family == family; });
            if (f == culled.end()) f = culled.insert(culled.end(), Culled{family});
            const float depth = glm::dot(Vec3(list.WorldMatrix(t)[3]) - camera.position, forward);
            ++(depth < 0 ? f->behind : depth > camera.farPlane ? f->beyond : f->aside);
        }
        chain.clear();
        for (const Transform* a = &t; a; a = a->parent()) chain.push_back(a);
        for (size_t depth = 0; depth < kDepths; ++depth) {
            const Transform* model = chain[chain.size() > depth ? chain.size() - 1 - depth : 0];
            auto g = std::find_if(groups[depth].begin(), groups[depth].end(), [&](const Group& x) { return x.model == model; });
            if (g == groups[depth].end()) groups[depth].push_back({model, 1, inView});
            else {
                ++g->renderers;
                g->inView = g->inView || inView;
            }
        }
    });
    int behind = 0, beyond = 0, aside = 0;
    for (const Culled& c : culled) {
        behind += c.behind;
        beyond += c.beyond;
        aside += c.aside;
    }
    std::printf("  game's gather walks %zu drawables, %zu of them off; of %zu mesh renderers %d are out of view, "
                "behind the camera / past its far plane / to a side: %d / %d / %d;",
                drawables, off, meshes, behind + beyond + aside, behind, beyond, aside);
    for (const Culled& c : culled) std::printf(" %s %d/%d/%d", c.family.c_str(), c.behind, c.beyond, c.aside);
    std::printf("\n  renderers in groups wholly out of view, by the group's depth below the roots:");
    for (size_t depth = 0; depth < kDepths; ++depth) {
        size_t none = 0, renderers = 0;
        for (const Group& g : groups[depth])
            if (!g.inView) {
                ++none;
                renderers += size_t(g.renderers);
            }
        std::printf(" %zu: %zu in %zu of %zu;", depth, renderers, none, groups[depth].size());
    }
    std::printf("\n");
}

// The run from where the ride's recording left it, under the autoplay, to the end line (at most 180 s), and
// from there the approach to the fight: the gang rolling on and the rival gang riding at it, up to the moment
// the riders jump off (at most 30 s of it). On the way the gang is topped up to `bikes` every second, so that
// it meets the rival gang at full size. False when the gang never reaches the line.
bool RecordFightApproach(app::GameLoop& game, RecordingRenderer& device, Recording& out, app::Autoplay& pilot,
                         size_t bikes) {
    // The gang's controller is looked up every frame: a lost run reloads the scene, and the controller with it.
    auto gang = [] { return LevelManager::instance ? LevelManager::instance->playerController.get() : nullptr; };
    auto rolling = [&] { return gang() && gang()->endLineArea; };
    for (int f = 0; f < int(180 / kDt) && !rolling(); ++f) {
        if (f % 60 == 0 && bikes > 0 && gang() && gang()->isPlaying) ::bench::GrowGang(*gang(), bikes);
        pilot.Drive();
        game.Frame(kDt);
    }
    if (!rolling()) return false;
    out.frames.reserve(size_t(30 / kDt));
    device.RecordInto(&out.frames);
    for (int f = 0; f < int(30 / kDt) && rolling(); ++f) game.Frame(kDt);
    device.RecordInto(nullptr);
    return !out.frames.empty();
}

// The game at a level, the run started, the gang filled up and settled, the autoplay steering; then, into
// `fight`, the approach to the fight with the rival gang.
bool RecordGame(app::GameLoop& game, RecordingRenderer& device, Recording& out, Recording& fight, int frames,
                const RideOptions& ride) {
    app::Autoplay pilot;
    PlayerController* gang = ::bench::RideUnderAutoplay(game, ride.level, size_t(ride.gang), pilot, kDt);
    if (!gang) {
        std::fprintf(stderr, "frame-bench: the run did not start\n");
        return false;
    }
    Record(game, device, out, frames, [&](int) { pilot.Drive(); });
    // The gather alone, on the last frame's scene.
    RenderFrame scratch;
    std::vector<double> gather;
    for (int i = 0; i < 200; ++i) {
        auto start = Clock::now();
        RenderGather::Gather(scratch);
        gather.push_back(Ms(Clock::now() - start));
    }
    std::sort(gather.begin(), gather.end());
    std::printf("  game: %zu bikes in the gang at the end, %zu objects, %zu mesh instances gathered; gather "
                "median %.3f ms\n",
                gang->bikes.size(), Engine::Get().LiveObjectCount(), scratch.meshes.size(), gather[gather.size() / 2]);
    PrintGatherCensus(scratch);
    if (!RecordFightApproach(game, device, fight, pilot, size_t(ride.gang)))
        std::fprintf(stderr, "frame-bench: the gang never reached the end line\n");
    return true;
}

void Replay(GlesRenderer& renderer, Recording& r, size_t i) {
    const RenderFrame& frame = r.frames[i];
    auto start = Clock::now();
    renderer.Draw(frame);
    test::FinishTestWindow();
    r.draw.push_back(Ms(Clock::now() - start));
    RenderStats stats = renderer.Stats();
    test::SwapTestWindow();
    r.triangles.push_back(stats.triangles);
    r.drawCalls.push_back(stats.drawCalls);
    r.instancesDrawn.push_back(stats.meshInstances);
    int submitted = 0;
    for (const MeshInstance& m : frame.meshes)
        if (const MeshData* data = SharedMeshes().Find(m.mesh)) submitted += int(data->TriangleCount());
    r.submittedTriangles.push_back(submitted);
    r.instancesGathered = std::max(r.instancesGathered, frame.meshes.size());
}

// Where the triangles of one frame are: the meshes with the most triangles ahead of the camera and
// nearer than its far plane (about what survives culling), by name, each in the form drawn at its size.
void PrintHeaviestMeshes(const RenderFrame& frame, const char* whose = "game's", size_t rows = 40) {
    const MeshLibrary& library = SharedMeshes();
    std::vector<std::pair<int, int>> byMesh(library.IdLimit(), {0, 0});  // triangles, instances
    Vec3 forward = frame.camera.rotation * Vec3(0, 0, 1);
    float pixelsPerUnit = float(frame.heightPixels) * 0.5f / std::tan(frame.camera.fieldOfView * 0.5f * kDeg2Rad);
    for (const MeshInstance& m : frame.meshes) {
        Vec3 offset = Vec3(m.model[3]) - frame.camera.position;
        float ahead = glm::dot(offset, forward);
        if (ahead < -5 || glm::length(offset) > frame.camera.farPlane) continue;
        float scale = std::max({glm::length(Vec3(m.model[0])), glm::length(Vec3(m.model[1])), glm::length(Vec3(m.model[2]))});
        float pixels = library.BoundingRadius(m.mesh) * scale * pixelsPerUnit / std::max(ahead, 1e-3f);
        MeshId form = library.FormAt(m.mesh, pixels);
        const MeshData* data = library.Find(form);
        if (!data) continue;
        byMesh[form].first += int(data->TriangleCount());
        byMesh[form].second += 1;
    }
    std::vector<MeshId> order;
    for (MeshId id = 0; id < byMesh.size(); ++id)
        if (byMesh[id].first > 0) order.push_back(id);
    std::sort(order.begin(), order.end(), [&](MeshId a, MeshId b) { return byMesh[a].first > byMesh[b].first; });
    // By family (the key's first part: motor, rider, prop...); the standard and lone shapes are "shape".
    std::vector<std::pair<std::string, int>> families;
    for (MeshId id : order) {
        std::string_view name = library.Name(id);
        std::string family(name.substr(0, name.find('/')));
        auto it = std::find_if(families.begin(), families.end(), [&](const auto& f) { return f.first == family; });
        if (it == families.end()) families.push_back({family, byMesh[id].first});
        else it->second += byMesh[id].first;
    }
    std::sort(families.begin(), families.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::printf("  %s triangles in view by family:", whose);
    for (const auto& [family, triangles] : families) std::printf(" %s %d", family.c_str(), triangles);
    std::vector<std::pair<std::string, int>> gathered;
    for (const MeshInstance& m : frame.meshes) {
        std::string_view name = library.Name(m.mesh);
        std::string family(name.substr(0, name.find('/')));
        auto it = std::find_if(gathered.begin(), gathered.end(), [&](const auto& f) { return f.first == family; });
        if (it == gathered.end()) gathered.push_back({family, 1});
        else it->second += 1;
    }
    std::sort(gathered.begin(), gathered.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::printf("\n  %s instances gathered by family:", whose);
    for (const auto& [family, count] : gathered) std::printf(" %s %d", family.c_str(), count);
    std::printf("\n  %s heaviest meshes in view (triangles = per mesh x instances):\n", whose);
    for (size_t k = 0; k < std::min(order.size(), rows); ++k) {
        MeshId id = order[k];
        std::printf("    %-32.*s %6d = %4zu x %d\n", int(library.Name(id).size()), library.Name(id).data(),
                    byMesh[id].first, library.Find(id)->TriangleCount(), byMesh[id].second);
    }
}

// The middle game frame drawn twice, as the ride shows it and with every mesh at full detail (its distant
// form switched off), and the middle showcase frame: pictures to compare.
void WriteScreenshots(GlesRenderer& renderer, const Recording& ride, const Recording& fight, const Recording& showcase,
                      const std::string& prefix) {
    auto shoot = [&](const RenderFrame& frame, const std::string& path) {
        renderer.Draw(frame);
        std::vector<uint8_t> rgba;
        if (renderer.ReadPixels(0, 0, kWidth, kHeight, rgba) && WritePng(path, kWidth, kHeight, rgba))
            std::printf("  wrote %s\n", path.c_str());
        test::SwapTestWindow();
    };
    const RenderFrame& game = ride.frames[ride.frames.size() / 2];
    shoot(game, prefix + "-game.png");
    shoot(showcase.frames[showcase.frames.size() / 2], prefix + "-showcase.png");
    // The approach to the fight at its heaviest frame, the rival gang in view.
    if (!fight.triangles.empty()) {
        const size_t peak = size_t(std::max_element(fight.triangles.begin(), fight.triangles.end()) - fight.triangles.begin());
        shoot(fight.frames[peak], prefix + "-fight.png");
    }
    MeshLibrary& library = SharedMeshes();
    for (MeshId id = 1; id < library.IdLimit(); ++id) library.SetDistantForm(id, 0, 0);
    shoot(game, prefix + "-game-full-detail.png");
}

// What each part of a frame costs: every recorded frame drawn again with one part left out (the UI, the
// meshes, the see-through effects, the sky), interleaved with the whole frame; the difference of the
// medians is that part's share of the draw.
// Leaves out the mesh instances of one family (the mesh key's first part: motor, rider, prop...).
void DropFamily(RenderFrame& f, std::string_view family) {
    const MeshLibrary& library = SharedMeshes();
    std::erase_if(f.meshes, [&](const MeshInstance& m) {
        std::string_view name = library.Name(m.mesh);
        return name.substr(0, name.find('/')) == family;
    });
}

struct Part {
    const char* name;
    void (*leaveOut)(RenderFrame&);
    bool inOnePiece = false;  // the meshes sent to the driver in one piece rather than in parts
};
const Part kParts[] = {
    {"whole frame", [](RenderFrame&) {}},
    {"meshes sent in one piece", [](RenderFrame&) {}, true},
    {"no UI", [](RenderFrame& f) { f.ui.clear(); }},
    {"no meshes", [](RenderFrame& f) { f.meshes.clear(); }},
    {"no bikes", [](RenderFrame& f) { DropFamily(f, "motor"); }},
    {"no riders", [](RenderFrame& f) { DropFamily(f, "rider"); }},
    {"no roadside props", [](RenderFrame& f) { DropFamily(f, "prop"); }},
    {"no obstacles", [](RenderFrame& f) { DropFamily(f, "obstacle"); }},
    {"no track", [](RenderFrame& f) { DropFamily(f, "track"); }},
    {"no library boxes", [](RenderFrame& f) { DropFamily(f, "box"); }},
    {"no blob shadows", [](RenderFrame& f) { f.shadows.clear(); }},
    {"no world quads", [](RenderFrame& f) { f.worldQuads.clear(); }},
    {"no trails", [](RenderFrame& f) { f.trails.clear(); }},
    {"no billboards", [](RenderFrame& f) { f.billboards.clear(); }},
    {"no sky", [](RenderFrame& f) { f.environment.skyEnabled = false; }},
    {"at half the width and height", [](RenderFrame& f) {
         f.widthPixels /= 2;
         f.heightPixels /= 2;
     }},
    {"nothing but the clear", [](RenderFrame& f) {
         f.environment.skyEnabled = false;
         f.meshes.clear();
         f.shadows.clear();
         f.worldQuads.clear();
         f.trails.clear();
         f.billboards.clear();
         f.ui.clear();
     }},
};

// The UI of a frame by shape: quads and the pixels their rectangles cover (what the UI pass shades).
void PrintUiCensus(const char* name, const RenderFrame& frame) {
    const char* shapes[] = {"rect", "rounded rect", "circle", "ring", "icon", "glyph"};
    int count[6] = {}, outlined[6] = {};
    double pixels[6] = {};
    for (const UiQuad& q : frame.ui) {
        const size_t s = size_t(q.shape);
        ++count[s];
        outlined[s] += q.outlineWidth > 0 ? 1 : 0;
        pixels[s] += double(q.size.x + 2) * double(q.size.y + 2);
    }
    std::printf("  %s's UI by shape (quads, outlined, kilopixels):", name);
    for (size_t s = 0; s < 6; ++s)
        if (count[s]) std::printf(" %s %d/%d/%.0f", shapes[s], count[s], outlined[s], pixels[s] / 1000);
    std::printf("\n");
}

// The world quads of a frame by texture: how many, and the screen pixels their corners' bounding boxes
// cover (what the sprite shader shades, where the depth test lets it).
void PrintWorldQuadCensus(const char* name, const RenderFrame& frame) {
    if (frame.worldQuads.empty()) return;
    const GlesView view = GlesView::Make(frame.camera, frame.environment, frame.widthPixels, frame.heightPixels, false);
    struct Row {
        TextureId texture;
        int count = 0;
        double pixels = 0;
    };
    std::vector<Row> rows;
    for (const WorldQuad& q : frame.worldQuads) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (Vec2 c : {Vec2(-0.5f, -0.5f), Vec2(0.5f, -0.5f), Vec2(-0.5f, 0.5f), Vec2(0.5f, 0.5f)}) {
            Vec4 p = view.viewProjection * (q.model * Vec4(c, 0, 1));
            if (p.w <= 1e-4f) continue;
            float x = (p.x / p.w * 0.5f + 0.5f) * float(frame.widthPixels);
            float y = (p.y / p.w * 0.5f + 0.5f) * float(frame.heightPixels);
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
        x0 = std::max(x0, 0.0f), y0 = std::max(y0, 0.0f);
        x1 = std::min(x1, float(frame.widthPixels)), y1 = std::min(y1, float(frame.heightPixels));
        auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.texture == q.texture; });
        if (row == rows.end()) row = rows.insert(rows.end(), Row{q.texture});
        ++row->count;
        if (x1 > x0 && y1 > y0) row->pixels += double(x1 - x0) * double(y1 - y0);
    }
    std::printf("  %s's world quads by texture (quads, kilopixels):", name);
    for (const Row& r : rows) std::printf(" #%u %d/%.0f", unsigned(r.texture), r.count, r.pixels / 1000);
    std::printf("; texture runs (draws):");
    int runs = 0;
    for (size_t i = 0; i < frame.worldQuads.size(); ++i)
        runs += i == 0 || frame.worldQuads[i].texture != frame.worldQuads[i - 1].texture;
    std::printf(" %d\n", runs);
}

void PrintBreakdown(GlesRenderer& renderer, const char* name, const Recording& r) {
    PrintUiCensus(name, r.frames[r.frames.size() / 2]);
    PrintWorldQuadCensus(name, r.frames[r.frames.size() / 2]);
    constexpr size_t kCount = sizeof(kParts) / sizeof(kParts[0]);
    std::vector<double> times[kCount];
    RenderFrame scratch;
    for (size_t i = 0; i < r.frames.size(); ++i) {
        for (size_t p = 0; p < kCount; ++p) {
            scratch = r.frames[i];
            kParts[p].leaveOut(scratch);
            const bool inParts = renderer.DrawsInParts();
            if (kParts[p].inOnePiece) renderer.SetDrawInParts(false);
            auto start = Clock::now();
            renderer.Draw(scratch);
            test::FinishTestWindow();
            times[p].push_back(Ms(Clock::now() - start));
            test::SwapTestWindow();
            renderer.SetDrawInParts(inParts);
        }
    }
    std::vector<double> whole = times[0];
    std::sort(whole.begin(), whole.end());
    const double wholeMedian = whole[whole.size() / 2];
    std::printf("  %s's draw by part (median ms, and what leaving the part out saves):\n", name);
    for (size_t p = 0; p < kCount; ++p) {
        std::sort(times[p].begin(), times[p].end());
        const double median = times[p][times[p].size() / 2];
        std::printf("    %-40s %6.2f  %+6.2f\n", kParts[p].name, median, wholeMedian - median);
    }
}

// The prefix given on the command line; else frame-bench in the program's own folder.
std::string ScreenshotPrefix(const char* program, const std::vector<std::string>& positional) {
    if (positional.size() > 1 && !positional[1].empty()) return positional[1];
    const std::string path = program;
    const size_t slash = path.rfind('/');
    return (slash == std::string::npos ? std::string(".") : path.substr(0, slash)) + "/frame-bench";
}

template <typename T>
T Percentile(std::vector<T> values, double p) {
    std::sort(values.begin(), values.end());
    size_t index = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[index];
}

std::vector<double> Sum(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> out(std::min(a.size(), b.size()));
    for (size_t i = 0; i < out.size(); ++i) out[i] = a[i] + b[i];
    return out;
}

void Print(const char* name, const Recording& r, double showcaseMedian) {
    std::vector<double> total = Sum(r.tick, r.draw);
    double median = Percentile(total, 0.5), p99 = Percentile(total, 0.99);
    std::printf("  %-8s frame median %6.2f ms  p99 %6.2f ms  (%.2fx / %.2fx the showcase's median)\n", name, median,
                p99, median / showcaseMedian, p99 / showcaseMedian);
    std::printf("  %-8s   draw median %6.2f ms  p99 %6.2f ms   tick median %5.2f ms  p99 %5.2f ms\n", "",
                Percentile(r.draw, 0.5), Percentile(r.draw, 0.99), Percentile(r.tick, 0.5), Percentile(r.tick, 0.99));
    std::printf("  %-8s   triangles drawn median %d max %d (submitted median %d), draw calls median %d max %d,\n", "",
                Percentile(r.triangles, 0.5), Percentile(r.triangles, 1.0), Percentile(r.submittedTriangles, 0.5),
                Percentile(r.drawCalls, 0.5), Percentile(r.drawCalls, 1.0));
    std::printf("  %-8s   mesh instances gathered up to %zu, drawn median %d\n", "", r.instancesGathered,
                Percentile(r.instancesDrawn, 0.5));
}

// The approach to the fight, drawn once after the timed frames: its triangles and draw calls, the frame where
// the rival gang is in view too, and where the triangles peak.
void PrintFight(GlesRenderer& renderer, Recording& fight) {
    if (fight.frames.empty()) return;
    for (size_t i = 0; i < fight.frames.size(); ++i) Replay(renderer, fight, i);
    std::printf("  fight    approach (end line to the jump off, %zu frames): triangles drawn median %d max %d, draw "
                "calls median %d max %d\n",
                fight.frames.size(), Percentile(fight.triangles, 0.5), Percentile(fight.triangles, 1.0),
                Percentile(fight.drawCalls, 0.5), Percentile(fight.drawCalls, 1.0));
    const size_t peak = size_t(std::max_element(fight.triangles.begin(), fight.triangles.end()) - fight.triangles.begin());
    PrintHeaviestMeshes(fight.frames[peak], "fight's peak frame's", 16);
}

}  // namespace
}  // namespace engine

int main(int argc, char** argv) {
    using namespace engine;
    // Positional: frames, screenshot prefix; anywhere: level=N, gang=N.
    std::vector<std::string> positional;
    RideOptions rideOptions;
    bool breakdown = false;
    bool inOnePiece = false;  // meshes sent in one piece even where the renderer would send them in parts
    std::string profile;  // "game" or "showcase": that scene's frames drawn over and over, for a profiler
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg.rfind("level=", 0) == 0) rideOptions.level = std::max(1, std::atoi(arg.c_str() + 6));
        else if (arg.rfind("gang=", 0) == 0) rideOptions.gang = std::max(0, std::atoi(arg.c_str() + 5));
        else if (arg == "breakdown") breakdown = true;
        else if (arg == "parts=off") inOnePiece = true;
        else if (arg.rfind("profile=", 0) == 0) profile = arg.substr(8);
        else positional.push_back(arg);
    }
    int frames = !positional.empty() ? std::max(10, std::atoi(positional[0].c_str())) : 400;
    setenv("LP_NUM_THREADS", "2", 0);  // a phone-like budget unless the caller says otherwise
    if (!test::OpenTestWindow(kWidth, kHeight)) {
        std::fprintf(stderr, "frame-bench: no display (run it under xvfb-run)\n");
        return 1;
    }
    int rc = 0;
    {
        GlesRenderer renderer;
        if (!renderer.Init(SharedMeshes())) return 1;
        if (inOnePiece) renderer.SetDrawInParts(false);
        RecordingRenderer device(renderer);
        Screen::SetSize(kWidth, kHeight);
        app::GameLoop game;
        if (!game.Start(::bench::BenchOptions(10, 1), &device, nullptr)) return 1;
        game.SetScreenSize(kWidth, kHeight);

        Recording showcase, ride, fight;
        RecordShowcase(game, device, showcase, frames);
        if (!RecordGame(game, device, ride, fight, frames, rideOptions)) rc = 1;
        if (rc == 0 && !profile.empty()) {
            Recording& r = profile == "showcase" ? showcase : ride;
            auto start = Clock::now();
            for (int pass = 0; pass < 5; ++pass)
                for (size_t i = 0; i < size_t(frames); ++i) Replay(renderer, r, i);
            std::printf("frame-bench: %d %s frames drawn in %.0f ms\n", 5 * frames, profile.c_str(),
                        Ms(Clock::now() - start));
        } else if (rc == 0) {
            // Warm up: meshes uploaded, shaders compiled, streams at size.
            for (size_t i = 0; i < std::min<size_t>(30, size_t(frames)); ++i) {
                renderer.Draw(ride.frames[i]);
                renderer.Draw(showcase.frames[i]);
                test::FinishTestWindow();
                test::SwapTestWindow();
            }
            for (size_t i = 0; i < size_t(frames); ++i) {
                Replay(renderer, ride, i);
                Replay(renderer, showcase, i);
            }
            const char* threads = std::getenv("LP_NUM_THREADS");
            std::printf("frame-bench: %d frames of each at %dx%d, LP_NUM_THREADS=%s, interleaved; level %d, gang grown "
                        "to %d; meshes sent in %s\n", frames, kWidth, kHeight, threads ? threads : "?", rideOptions.level,
                        rideOptions.gang, renderer.DrawsInParts() ? "parts" : "one piece");
            double showcaseMedian = Percentile(Sum(showcase.tick, showcase.draw), 0.5);
            Print("showcase", showcase, showcaseMedian);
            Print("game", ride, showcaseMedian);
            std::printf("  meshes on the GPU (every copy drawn in batches): %.1f MB\n", double(renderer.MeshGpuBytes()) / 1e6);
            PrintHeaviestMeshes(ride.frames[ride.frames.size() / 2]);
            PrintFight(renderer, fight);
            if (breakdown) {
                PrintBreakdown(renderer, "showcase", showcase);
                PrintBreakdown(renderer, "game", ride);
            }
            WriteScreenshots(renderer, ride, fight, showcase, ScreenshotPrefix(argv[0], positional));
        }
        game.Shutdown();
    }
    test::CloseTestWindow();
    return rc;
}
