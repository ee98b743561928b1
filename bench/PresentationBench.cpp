// The presentation layer's frame cost: gathering a run-sized scene into a frame, simulating particles,
// animating riders, and the camera brain. Reports heap allocations per frame (steady state: 0).
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/graphics/MeshLibrary.h"
#include "platform/graphics/Renderer.h"
#include "platform/graphics/font/Font.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/ParticleSystem.h"
#include "platform/rendering/RenderGather.h"
#include "platform/rendering/SpriteRenderer.h"
#include "platform/rendering/Trail.h"
#include "platform/rendering/WorldText.h"
#include "scene/art/RiderPose.h"

namespace {
using namespace engine;

// Hands out texture ids and draws nothing, so that textured draws are gathered as on a real device.
class NullDevice : public Renderer {
public:
    void Draw(const RenderFrame&) override {}
    // Ids start at 1, so 0 is never handed out, and render targets draw from the same counter, so
    // a texture and a target do not share an id.
    TextureId CreateTexture(int, int, int, const uint8_t*, bool) override { return ++next_; }
    bool UpdateTexture(TextureId, const uint8_t*) override { return true; }
    bool UpdateTextureRegion(TextureId, int, int, int, int, const uint8_t*) override { return true; }
    TextureId CreateRenderTarget(int, int) override { return ++next_; }
    void DestroyTexture(TextureId) override {}
    bool ReadPixels(int, int, int, int, std::vector<uint8_t>&) override { return false; }
    RenderStats Stats() const override { return {}; }

private:
    TextureId next_ = 0;
};

// Global, so that it outlives the benchmarks: the gather is given its address in BuildRun and
// keeps it until Install(nullptr).
NullDevice gDevice;

// Builds the scene that BM_RunFrame and BM_Gather share: props, a gang object for the camera to
// follow, and the bikes under it. Moving the gang object moves every bike, so RideOneFrame has a
// single position to set. The fixed seed puts the props in the same places each time.
void BuildRun(int bikes) {
    Engine::Reset();
    Random::Seed(5);
    InstallCameras();
    RenderGather::Install(&gDevice);
    SceneObject& cam = CreateObject("Main Camera");
    cam.SetTag(Camera::kMainCameraTag);
    cam.AddComponent<Camera>();
    cam.AddComponent<CameraBrain>();
    SceneObject& gang = CreateObject("gang");
    VirtualCamera& play = CreateObject("play").AddComponent<VirtualCamera>();
    play.follow = &gang.transform();
    play.lookAt = &gang.transform();
    play.AddNoise().amplitudeGain = 1.4f;
    SharedAnimatorController boy = scene::art::RiderPose::MakeController("boy");
    for (int i = 0; i < 200; ++i) {  // scenery
        SceneObject& o = CreateObject("prop");
        o.transform().SetPosition({Random::Range(-30.0f, 30.0f), 0, Random::Range(0.0f, 300.0f)});
        o.AddComponent<MeshRenderer>().SetMesh(MeshLibrary::kCone);
    }
    for (int b = 0; b < bikes; ++b) {
        SceneObject& bike = CreateObject("bike", &gang.transform());
        // Rows of five, 1 apart sideways and 2 apart going back: bike 7 sits at x 0, z -2.
        bike.transform().SetLocalPosition({float(b % 5) - 2, 0, -float(b / 5) * 2});
        MeshRenderer& body = bike.AddComponent<MeshRenderer>();
        body.SetMesh(MeshLibrary::kBox);
        body.SetCastsShadow(true);
        SceneObject& rider = CreateObject("rider", &bike.transform());
        // Seven body parts and the bike's box make 8 mesh renderers a bike, so 24 bikes with the
        // 200 props give 392 and 60 bikes give 680, before the gather's view tests.
        for (const char* bone : {"Hips", "Spine", "Head", "ArmL", "ArmR", "LegL", "LegR"}) {
            SceneObject& part = CreateObject(bone, &rider.transform());
            part.AddComponent<MeshRenderer>().SetMesh(MeshLibrary::kCapsule);
        }
        rider.AddComponent<Animator>().SetRuntimeAnimatorController(boy);
        rider.AddComponent<scene::art::RiderPose>();
        SceneObject& exhaust = CreateObject("smoke", &bike.transform());
        ParticleSystem& smoke = exhaust.AddComponent<ParticleSystem>();
        smoke.simulationSpace = SimulationSpace::World;
        // With a lifetime of 1 s this settles at about 20 live particles a bike, some 480 for 24
        // bikes.
        smoke.rateOverTime = 20;
        smoke.startLifetime = 1;
        Trail& skid = bike.AddComponent<Trail>();
        skid.time = 1;
        SpriteRenderer& glow = bike.AddComponent<SpriteRenderer>();
        glow.faceCamera = true;
        glow.sprite = Sprite::Disc();
    }
    SceneObject& label = CreateObject("count", &gang.transform());
    label.AddComponent<WorldText>().SetText("<color=#FFE14D>24</color>");
}

void RideOneFrame(int frame) {
    // Looked up by name on every call, so the search is part of the frame time that BM_RunFrame
    // reports.
    SceneObject* gang = FindObject("gang");
    // Weaves 2 units to each side, one full swing in about 314 frames, while going 0.1 forward a
    // frame; frame 179 puts the gang at z 17.9.
    gang->transform().SetPosition({2 * std::sin(frame * 0.02f), 0, frame * 0.1f});
    Engine::Get().Tick(1.0f / 60);
}

// A whole engine frame of a run with `bikes` bikes: simulation, animation, camera, gather (draw is a no-op).
void BM_RunFrame(benchmark::State& state) {
    BuildRun(int(state.range(0)));
    int frame = 0;
    // 180 frames are 3 s, well past the 1 s that smoke and skid marks last. The frame number then
    // runs on into the measured loop, so the gang does not jump back.
    for (int i = 0; i < 180; ++i) RideOneFrame(frame++);  // every particle system and trail at its steady size
    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        uint64_t before = engine::test::AllocationCount();
        RideOneFrame(frame++);
        allocations += engine::test::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs/frame"] = double(allocations) / double(frames);
    // Counts of the last frame alone, not an average over the run.
    state.counters["meshes"] = double(RenderGather::lastFrame().meshes.size());
    state.counters["billboards"] = double(RenderGather::lastFrame().billboards.size());
    RenderGather::Install(nullptr);
}
BENCHMARK(BM_RunFrame)->Arg(24)->Arg(60)->Unit(benchmark::kMicrosecond);

// The gather alone on the same scene.
void BM_Gather(benchmark::State& state) {
    BuildRun(int(state.range(0)));
    for (int i = 0; i < 180; ++i) RideOneFrame(i);
    RenderFrame frame;
    // The first gather fills the frame outside the loop; reusing the same frame below lets its
    // lists keep their memory.
    RenderGather::Gather(frame);
    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        uint64_t before = engine::test::AllocationCount();
        RenderGather::Gather(frame);
        allocations += engine::test::AllocationCount() - before;
        ++frames;
        benchmark::DoNotOptimize(frame.meshes.data());
    }
    state.counters["allocs/frame"] = double(allocations) / double(frames);
    RenderGather::Install(nullptr);
}
BENCHMARK(BM_Gather)->Arg(24)->Arg(60)->Unit(benchmark::kMicrosecond);

// One big effect: 2000 live particles with gravity, drag and lifetime curves.
void BM_ParticleStep(benchmark::State& state) {
    Engine::Reset();
    ParticleSystem& p = CreateObject("burst").AddComponent<ParticleSystem>();
    p.maxParticles = 2000;
    // 2000 a second for 1.5 s would come to 3000, so maxParticles holds the count at 2000 once the
    // first second has passed.
    p.rateOverTime = 2000;
    p.startLifetime = 1.5f;
    p.gravityModifier = 1;
    p.drag = 0.5f;
    p.colorOverLifetime.keys = {{0, Colors::kWhite}, {1, Colors::kClear}};
    p.sizeOverLifetime.keys = {{0, 1}, {1, 0}};
    p.Play();
    // Two seconds of warm-up take the effect past both the fill and the first deaths at 1.5 s.
    // Simulate is called directly, without an engine tick, so the rest of a frame's work stays out
    // of the timing.
    for (int i = 0; i < 120; ++i) p.Simulate(1.0f / 60);
    for (auto _ : state) p.Simulate(1.0f / 60);
    state.counters["particles"] = double(p.particleCount());
}
BENCHMARK(BM_ParticleStep)->Unit(benchmark::kMicrosecond);

}  // namespace


