// The render step: what a frame holds for a scene, materials shared and owned, sprites and world text, and
// that steady frames reuse their storage.
#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Harness.h"
#include "platform/Screen.h"
#include "platform/camera/Camera.h"
#include "platform/graphics/MeshLibrary.h"
#include "platform/graphics/Renderer.h"
#include "platform/graphics/font/Font.h"
#include "platform/rendering/Light.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/ParticleSystem.h"
#include "platform/rendering/RenderGather.h"
#include "platform/rendering/RenderSettings.h"
#include "platform/rendering/SpriteRenderer.h"
#include "platform/rendering/Trail.h"
#include "platform/rendering/WorldText.h"

namespace {

using namespace engine;
using testing_support::TestWorld;

// Records what the render step hands over; textures get ids from 1 up.
class RecordingRenderer : public Renderer {
public:
    void Draw(const RenderFrame& frame) override {
        ++draws;
        lastMeshes = frame.meshes.size();
    }
    TextureId CreateTexture(int, int, int, const uint8_t*, bool) override { return ++textures; }
    bool UpdateTexture(TextureId, const uint8_t*) override { return true; }
    bool UpdateTextureRegion(TextureId, int, int, int, int, const uint8_t*) override { return true; }
    TextureId CreateRenderTarget(int, int) override { return ++textures; }
    void DestroyTexture(TextureId) override {}
    bool ReadPixels(int, int, int, int, std::vector<uint8_t>&) override { return false; }
    RenderStats Stats() const override { return {}; }

    int draws = 0;
    size_t lastMeshes = 0;
    TextureId textures = 0;
};

class RenderGatherTest : public ::testing::Test {
protected:
    RenderGatherTest() { RenderSettings::Reset(); }
    ~RenderGatherTest() override {
        RenderGather::Install(nullptr);
        RenderSettings::Reset();
    }

    MeshRenderer& MakeMesh(const char* name, MeshId mesh, Vec3 position, Transform* parent = nullptr) {
        SceneObject& o = world.Create(name, parent);
        o.transform().SetLocalPosition(position);
        MeshRenderer& r = o.AddComponent<MeshRenderer>();
        r.SetMesh(mesh);
        return r;
    }

    // A main camera at the origin looking down +z, 30 degrees to each side of a square screen, seeing
    // 100 units far; the renderers' bounds from `library`.
    void LookDownTheZAxis() {
        MeshRenderer::SetMeshLibrary(&library);
        SceneObject& cam = world.Create("Main Camera");
        cam.SetTag(Camera::kMainCameraTag);
        Camera& camera = cam.AddComponent<Camera>();
        camera.fieldOfView = 60;
        camera.farClipPlane = 100;
        Screen::SetSize(100, 100);
    }

    TestWorld world;
    RenderFrame frame;
    MeshLibrary library;
};

TEST_F(RenderGatherTest, AFrameHoldsTheActiveRenderersTheMainCameraAndTheSettings) {
    SceneObject& cam = world.Create("Main Camera");
    cam.SetTag(Camera::kMainCameraTag);
    cam.transform().SetPosition({0, 20, -30});
    cam.transform().SetRotation(Euler(25, 0, 0));  // looking down at the gang and its shadow
    Camera& camera = cam.AddComponent<Camera>();
    camera.fieldOfView = 50;
    SceneObject& sun = world.Create("sun");
    sun.transform().SetRotation(Euler(50, 0, 0));
    sun.AddComponent<Light>().intensity = 1.3f;
    RenderSettings::fogColor = {0.2f, 0.3f, 0.4f, 1};
    RenderSettings::skybox.top = {0, 0, 1, 1};

    SceneObject& gang = world.Create("gang");
    gang.transform().SetPosition({2, 0, 10});
    gang.transform().SetLocalScale({2, 2, 2});
    MeshRenderer& body = MakeMesh("body", MeshLibrary::kBox, {0, 1, 0}, &gang.transform());
    body.SetSharedMaterial(MakeMaterial({.name = "red", .color = {1, 0, 0, 1}, .emission = {0.1f, 0, 0, 0}}));
    body.SetCastsShadow(true);
    MakeMesh("hidden", MeshLibrary::kSphere, {0, 0, 0}).sceneObject().SetActive(false);
    MakeMesh("switched off", MeshLibrary::kSphere, {0, 0, 0}).SetEnabled(false);
    MakeMesh("no mesh", 0, {0, 0, 0});
    int calls = 0;
    int id = RenderGather::AddContributor([&](RenderFrame& f) {
        ++calls;
        f.ui.push_back(UiQuad{});
        EXPECT_EQ(f.meshes.size(), 1u);  // after the scene
    });

    RenderGather::Gather(frame);
    ASSERT_EQ(frame.meshes.size(), 1u);
    const MeshInstance& m = frame.meshes[0];
    EXPECT_EQ(m.mesh, MeshLibrary::kBox);
    EXPECT_EQ(m.color, Color(1, 0, 0, 1));
    EXPECT_EQ(m.emission, Color(0.1f, 0, 0, 0));
    EXPECT_EQ(Vec3(m.model[3]), Vec3(2, 2, 10));  // the parent's scale applies to the local offset
    EXPECT_FLOAT_EQ(m.model[0][0], 2);
    ASSERT_EQ(frame.shadows.size(), 1u);
    EXPECT_EQ(frame.shadows[0].position, Vec3(2, 0, 10));
    EXPECT_FLOAT_EQ(frame.shadows[0].radius, 1);  // a unit box at scale 2
    EXPECT_LT(frame.shadows[0].opacity, body.shadowOpacity);  // 2 units up: a little fainter
    EXPECT_EQ(frame.camera.position, Vec3(0, 20, -30));
    EXPECT_FLOAT_EQ(frame.camera.fieldOfView, 50);
    EXPECT_EQ(frame.environment.fogColor, Color(0.2f, 0.3f, 0.4f, 1));
    EXPECT_EQ(frame.environment.skyTop, Color(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(frame.environment.lightIntensity, 1.3f);
    EXPECT_NEAR(glm::dot(frame.environment.lightDirection, sun.transform().forward()), 1, 1e-5f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(frame.ui.size(), 1u);

    // Destroyed renderers drop out; removed contributors stop being called.
    Destroy(gang);
    RenderGather::RemoveContributor(id);
    world.Step();
    RenderGather::Gather(frame);
    EXPECT_TRUE(frame.meshes.empty());
    EXPECT_TRUE(frame.shadows.empty());
    EXPECT_TRUE(frame.ui.empty());
    EXPECT_EQ(calls, 1);
}

// What surely cannot be seen is left out of the frame: behind the camera, past its far plane (the full
// fog), off to a side. A mesh reaching into the view by its size, or through a parent's scale, stays;
// so does a shadow in view under a mesh that is not.
TEST_F(RenderGatherTest, TheFrameLeavesOutWhatTheCameraCannotSee) {
    LookDownTheZAxis();
    struct Case {
        const char* name;
        Vec3 position;
        float scale;
        bool kept;
    };
    const Case cases[] = {
        {"ahead", {0, 0, 50}, 1, true},
        {"behind", {0, 0, -5}, 1, false},
        {"behind but reaching past the eye", {0, 0, -1}, 4, true},
        {"past the far plane", {0, 0, 102}, 1, false},
        {"past the far plane but reaching in", {0, 0, 102}, 6, true},
        {"off to the right", {40, 0, 50}, 1, false},
        {"above the top", {0, 40, 50}, 1, false},
        {"at the edge, half in", {50 * 0.57735f, 0, 50}, 1, true},
    };
    std::vector<MeshRenderer*> renderers;
    for (const Case& c : cases) {
        SceneObject& holder = world.Create(c.name);
        holder.transform().SetLocalScale(Vec3(c.scale));
        renderers.push_back(&MakeMesh(c.name, MeshLibrary::kBox, {0, 0, 0}, &holder.transform()));
        holder.transform().SetPosition(c.position);
    }
    MakeMesh("on its own, behind", MeshLibrary::kSphere, {0, 0, -3});
    MakeMesh("on its own, ahead", MeshLibrary::kSphere, {0, 0, 3});
    MeshRenderer& shaded = MakeMesh("overhead, its shadow in view", MeshLibrary::kBox, {0, 30, 20});
    shaded.SetCastsShadow(true);
    shaded.SetShadowFadeHeight(0);
    shaded.SetShadowGroundHeight(-5);

    RenderGather::Gather(frame);
    for (size_t i = 0; i < std::size(cases); ++i) {
        bool kept = std::any_of(frame.meshes.begin(), frame.meshes.end(), [&](const MeshInstance& m) {
            return Vec3(m.model[3]) == cases[i].position && m.model[0][0] == cases[i].scale;
        });
        EXPECT_EQ(kept, cases[i].kept) << cases[i].name;
    }
    auto spheres = std::count_if(frame.meshes.begin(), frame.meshes.end(),
                                 [](const MeshInstance& m) { return m.mesh == MeshLibrary::kSphere; });
    EXPECT_EQ(spheres, 1);
    EXPECT_EQ(frame.shadows.size(), 1u);

    // Smoke behind the camera (where most of a ride's dust is) is left out too.
    frame.billboards.clear();
    for (float z : {-10.0f, 20.0f}) {
        SceneObject& exhaust = world.Create("exhaust");
        exhaust.transform().SetPosition({0, 0, z});
        ParticleSystem& smoke = exhaust.AddComponent<ParticleSystem>();
        smoke.startSpeed = FloatRange{0};
        smoke.simulationSpace = SimulationSpace::World;
    }
    for (int f = 0; f < 30; ++f) world.Step();
    RenderGather::Gather(frame);
    ASSERT_FALSE(frame.billboards.empty());
    for (const Billboard& b : frame.billboards) EXPECT_FLOAT_EQ(b.position.z, 20);
    MeshRenderer::SetMeshLibrary(nullptr);
}

// World matrices are kept from frame to frame and worked out again only for what changed: every change
// anywhere up a renderer's chain of parents (a move, a turn, a new scale, a new parent, a parent
// destroyed and its slot taken by a new object) shows in the next frame, exactly as the transform has it,
// and a renderer that leaves the view and comes back is drawn where it now is.
TEST_F(RenderGatherTest, KeptWorldMatricesFollowEveryChangeUpTheChain) {
    MeshRenderer::SetMeshLibrary(&library);
    SceneObject& cam = world.Create("Main Camera");
    cam.SetTag(Camera::kMainCameraTag);
    cam.AddComponent<Camera>().farClipPlane = 1000;
    cam.transform().SetPosition({0, 0, -50});
    Screen::SetSize(100, 100);
    SceneObject& root = world.Create("root");
    SceneObject& arm = world.Create("arm", root);
    SceneObject& other = world.Create("other");
    other.transform().SetPosition({5, 1, 0});
    MeshRenderer& hand = MakeMesh("hand", MeshLibrary::kBox, {0, 1, 0}, &arm.transform());
    SceneObject* spare = &world.Create("spare");
    struct Step {
        const char* name;
        std::function<void()> change;
        size_t drawn = 1;
    };
    const Step steps[] = {
        {"nothing", [] {}},
        {"the root turns in world space", [&] { root.transform().SetRotation(Euler(0, 30, 0)); }},
        {"the arm is put somewhere in world space", [&] { arm.transform().SetPosition({0, 1, 2}); }},
        {"the root goes behind the camera", [&] { root.transform().SetPosition({0, 0, -500}); }, 0},
        {"the root comes back", [&] { root.transform().SetPosition({0, 0, 0}); }},
        {"the root moves", [&] { root.transform().SetPosition({1, 2, 3}); }},
        {"the arm turns", [&] { arm.transform().SetLocalRotation(Euler(0, 90, 0)); }},
        {"the root grows", [&] { root.transform().SetLocalScale({2, 1, 3}); }},
        {"the hand moves", [&] { hand.transform().SetLocalPosition({0, 0, 4}); }},
        {"the arm changes parent", [&] { arm.transform().SetParent(&other.transform(), false); }},
        {"under a parent that has been gathered", [&] { arm.transform().SetParent(&spare->transform(), false); }},
        {"under a new parent in the slot of one destroyed", [&] {
             arm.transform().SetParent(&root.transform(), false);
             Destroy(*spare);
             world.Step();
             spare = &world.Create("spare again");
             spare->transform().SetPosition({-7, 0, 2});
             arm.transform().SetParent(&spare->transform(), false);
         }},
    };
    for (const Step& step : steps) {
        step.change();
        RenderGather::Gather(frame);
        ASSERT_EQ(frame.meshes.size(), step.drawn) << step.name;
        if (step.drawn == 0) continue;
        EXPECT_EQ(frame.meshes[0].model, hand.transform().localToWorldMatrix()) << step.name;
    }
    // A value set to what it already is changes nothing: the kept matrices stand, down to the hand.
    const uint64_t kept = hand.transform().keptWorldMatrix();
    ASSERT_NE(kept, 0u);
    spare->transform().SetPosition(spare->transform().position());
    arm.transform().SetLocalRotation(arm.transform().localRotation());
    hand.transform().SetLocalScale(hand.transform().localScale());
    EXPECT_EQ(hand.transform().keptWorldMatrix(), kept);
    MeshRenderer::SetMeshLibrary(nullptr);
}

// The walk passes over a renderer it found out of view without asking it again, for as long as nothing that
// decides what it shows has changed; each step here changes one such thing, and the next frame shows it:
// a move up its chain, another mesh, the library's mesh replaced, a shadow and its size and fading,
// switched off and on, a parent deactivated, another parent, a renderer added to an inactive object.
TEST_F(RenderGatherTest, ARendererPassedOverComesBackWithEveryChangeThatShowsIt) {
    LookDownTheZAxis();
    auto scaled = [&](float by) {
        MeshData data = *library.Find(MeshLibrary::kBox);
        for (Vec3& p : data.positions) p *= by;
        return data;
    };
    const MeshId small = library.Add(scaled(1), "small box");
    const MeshId wide = library.Add(scaled(60), "wide box");
    SceneObject& root = world.Create("root");
    SceneObject& shelf = world.Create("shelf");
    shelf.SetActive(false);
    MeshRenderer& r = MakeMesh("above the view", small, {0, 40, 50}, &root.transform());  // 29 units is the top
    r.SetShadowFadeHeight(0);
    MeshRenderer* late = nullptr;
    struct Step {
        const char* name;
        std::function<void()> change;
        size_t meshes;
        size_t shadows = 0;
    };
    const Step steps[] = {
        {"out of view", [] {}, 0},
        {"still out of view", [] {}, 0},
        {"the root moves it down into view", [&] { root.transform().SetPosition({0, -35, 0}); }, 1},
        {"and back up", [&] { root.transform().SetPosition({0, 0, 0}); }, 0},
        {"a mesh wide enough to reach in", [&] { r.SetMesh(wide); }, 1},
        {"the small one again", [&] { r.SetMesh(small); }, 0},
        {"the library's small box made wide", [&] { library.Replace(small, scaled(60)); }, 1},
        {"and small again", [&] { library.Replace(small, scaled(1)); }, 0},
        {"a shadow on the ground in view", [&] { r.SetCastsShadow(true); }, 0, 1},
        {"and still there a frame on", [] {}, 0, 1},
        {"off to the side, its shadow too", [&] { r.transform().SetLocalPosition({60, 4, 50}); }, 0, 0},
        {"its shadow made wide enough to reach in", [&] { r.SetShadowRadius(30); }, 0, 1},
        {"and narrow again", [&] { r.SetShadowRadius(0.5f); }, 0, 0},
        {"above the view, the shadow fading out 10 units up", [&] {
             r.transform().SetLocalPosition({0, 40, 50});
             r.SetShadowFadeHeight(10);
         }, 0, 0},
        {"never fading", [&] { r.SetShadowFadeHeight(0); }, 0, 1},
        {"no shadow", [&] { r.SetCastsShadow(false); }, 0},
        {"switched off", [&] { r.SetEnabled(false); }, 0},
        {"moved into view while off", [&] { r.transform().SetLocalPosition({0, 5, 50}); }, 0},
        {"switched on", [&] { r.SetEnabled(true); }, 1},
        {"the root deactivated", [&] { root.SetActive(false); }, 0},
        {"switched off under it, the root activated", [&] {
             r.SetEnabled(false);
             root.SetActive(true);
         }, 0},
        {"switched on", [&] { r.SetEnabled(true); }, 1},
        {"put on an inactive shelf", [&] { r.transform().SetParent(&shelf.transform(), false); }, 0},
        {"back under the root", [&] { r.transform().SetParent(&root.transform(), false); }, 1},
        {"another renderer added to the inactive shelf", [&] {
             late = &shelf.AddComponent<MeshRenderer>();
             late->SetMesh(wide);
         }, 1},
        {"the shelf activated", [&] { shelf.SetActive(true); }, 2},
    };
    for (const Step& step : steps) {
        step.change();
        RenderGather::Gather(frame);
        EXPECT_EQ(frame.meshes.size(), step.meshes) << step.name;
        EXPECT_EQ(frame.shadows.size(), step.shadows) << step.name;
        if (step.meshes == 1) {
            EXPECT_EQ(frame.meshes[0].model, r.transform().localToWorldMatrix()) << step.name;
        }
    }
    MeshRenderer::SetMeshLibrary(nullptr);
}

TEST_F(RenderGatherTest, SharedMaterialsChangeEveryUserAndAnOwnCopyOnlyItsRenderer) {
    SharedMaterial bikePaint = MakeMaterial({.color = Colors::kBlue});
    MeshRenderer& a = MakeMesh("a", MeshLibrary::kBox, {0, 0, 0});
    MeshRenderer& b = MakeMesh("b", MeshLibrary::kBox, {1, 0, 0});
    a.SetSharedMaterial(bikePaint);
    b.SetSharedMaterial(bikePaint);

    bikePaint->color = Colors::kGreen;
    RenderGather::Gather(frame);
    EXPECT_EQ(frame.meshes[0].color, Colors::kGreen);
    EXPECT_EQ(frame.meshes[1].color, Colors::kGreen);

    // A fade on one bike: its own copy, starting from the shared look.
    Material& own = b.material();
    EXPECT_TRUE(b.hasOwnMaterial());
    EXPECT_EQ(own.color, Colors::kGreen);
    own.SetColor(Material::kColor, Colors::kClear);
    bikePaint->color = Colors::kRed;
    RenderGather::Gather(frame);
    EXPECT_EQ(frame.meshes[0].color, Colors::kRed);
    EXPECT_EQ(frame.meshes[1].color, Colors::kClear);
    EXPECT_EQ(&b.material(), &own);  // the copy is made once

    b.SetSharedMaterial(bikePaint);
    RenderGather::Gather(frame);
    EXPECT_EQ(frame.meshes[1].color, Colors::kRed);

    // A renderer without a material draws plain white, and material() gives it one of its own.
    MeshRenderer& c = MakeMesh("c", MeshLibrary::kBox, {2, 0, 0});
    EXPECT_EQ(c.sharedMaterial(), nullptr);
    RenderGather::Gather(frame);
    EXPECT_EQ(frame.meshes[2].color, Colors::kWhite);
    c.material().SetTextureOffset(Material::kMainTexture, {0, 0.5f});
    RenderGather::Gather(frame);
    EXPECT_EQ(frame.meshes[2].textureOffset, Vec2(0, 0.5f));
}

TEST(MaterialProperties, NamedPropertiesMapOntoTheMainOnesOrAreKeptByName) {
    Material m;
    m.SetColor("_Color", {0.5f, 0.5f, 0.5f, 1});
    m.SetColor("_EmissionColor", {1, 1, 0, 0});
    m.SetColor("_DepthGradientDeep", {0.1f, 0.2f, 0.3f, 0.7f});
    m.SetTextureOffset("_MainTex", {0.25f, 1});
    m.SetTextureScale("_MainTex", {2, 2});
    m.SetFloat("_Glossiness", 0.4f);
    EXPECT_EQ(m.color, Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(m.emission, Color(1, 1, 0, 0));
    EXPECT_EQ(m.textureOffset, Vec2(0.25f, 1));
    EXPECT_EQ(m.textureScale, Vec2(2, 2));
    EXPECT_EQ(m.GetColor("_DepthGradientDeep"), Color(0.1f, 0.2f, 0.3f, 0.7f));
    EXPECT_EQ(m.GetColor("_Color"), m.color);
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.4f);
    EXPECT_TRUE(m.HasProperty("_DepthGradientDeep"));
    EXPECT_FALSE(m.HasProperty("_Missing"));
    EXPECT_EQ(m.GetColor("_Missing"), Colors::kClear);
    EXPECT_EQ(m.GetTextureScale("_DetailTex"), Vec2(1, 1));
    m.SetColor("_DepthGradientDeep", Colors::kRed);  // set again: replaced, not added
    EXPECT_EQ(m.GetColor("_DepthGradientDeep"), Colors::kRed);
}

TEST_F(RenderGatherTest, SpritesLieInTheirPlaneOrFaceTheCamera) {
    SceneObject& marker = world.Create("marker");
    marker.transform().SetPosition({0, 0.01f, 5});
    marker.transform().SetRotation(Euler(90, 0, 0));  // flat on the ground
    SpriteRenderer& flat = marker.AddComponent<SpriteRenderer>();
    flat.sprite = Sprite::Of(IconId::Arrow);
    flat.size = {2, 3};
    flat.flipX = true;
    flat.color = {1, 1, 1, 0.5f};

    SceneObject& glow = world.Create("glow");
    glow.transform().SetPosition({1, 2, 3});
    glow.transform().SetLocalScale({2, 2, 2});
    SpriteRenderer& facing = glow.AddComponent<SpriteRenderer>();
    facing.faceCamera = true;
    facing.additive = true;

    RenderGather::Gather(frame);
    ASSERT_EQ(frame.worldQuads.size(), 1u);
    const WorldQuad& q = frame.worldQuads[0];
    EXPECT_EQ(q.color, Color(1, 1, 1, 0.5f));
    Vec4 arrow = IconAtlas::Get().UvRect(IconId::Arrow);
    EXPECT_EQ(q.uvRect, Vec4(arrow.z, arrow.y, arrow.x, arrow.w));  // flipped by swapping u
    EXPECT_NEAR(glm::length(Vec3(q.model[0])), 2, 1e-5f);
    EXPECT_NEAR(glm::length(Vec3(q.model[1])), 3, 1e-5f);
    EXPECT_NEAR(Vec3(q.model[1]).z, 3, 1e-5f);  // the sprite's up lies along the ground, forward

    ASSERT_EQ(frame.billboards.size(), 1u);
    EXPECT_EQ(frame.billboards[0].position, Vec3(1, 2, 3));
    EXPECT_EQ(frame.billboards[0].size, Vec2(2, 2));
    EXPECT_TRUE(frame.billboards[0].additive);
}

TEST_F(RenderGatherTest, WorldTextLaysOutGlyphQuadsAroundItsObject) {
    Font& font = Font::Default();
    ASSERT_TRUE(font.IsLoaded()) << "the build should have generated the game font";
    TextureId uiTexture = font.Texture();
    RecordingRenderer device;
    RenderGather::Install(&device);
    SceneObject& label = world.Create("count");
    label.transform().SetPosition({0, 3, 0});
    WorldText& text = label.AddComponent<WorldText>();
    text.size = 0.5f;
    text.SetText("12 X");
    text.color = {1, 1, 0, 1};

    RenderGather::Gather(frame);
    ASSERT_EQ(frame.worldQuads.size(), 3u);  // the space draws nothing
    TextureId atlas = frame.worldQuads[0].texture;
    EXPECT_NE(atlas, 0u);
    EXPECT_EQ(font.Texture(), uiTexture);  // the UI's distance-field texture is left alone
    float minX = 1e9f, maxX = -1e9f;
    for (const WorldQuad& q : frame.worldQuads) {
        EXPECT_EQ(q.texture, atlas);
        EXPECT_EQ(q.color, Color(1, 1, 0, 1));
        minX = std::min(minX, q.model[3].x);
        maxX = std::max(maxX, q.model[3].x);
        EXPECT_NEAR(q.model[3].y, 3, 0.5f);
    }
    EXPECT_NEAR(minX + maxX, 0, 0.5f * 0.5f);  // centred on the object
    EXPECT_LT(frame.worldQuads[0].model[3].x, frame.worldQuads[1].model[3].x);  // reads along +x
    EXPECT_GT(text.worldSize().x, 0);

    // A fade needs no new layout; a new text does. The atlas is made once.
    const GlyphQuad* before = text.layout().glyphs.data();
    text.color.a = 0.5f;
    RenderGather::Gather(frame);
    EXPECT_EQ(text.layout().glyphs.data(), before);
    EXPECT_FLOAT_EQ(frame.worldQuads[0].color.a, 0.5f);
    text.SetText("7");
    RenderGather::Gather(frame);
    EXPECT_EQ(frame.worldQuads.size(), 1u);
    EXPECT_EQ(device.textures, 1u);

    Font empty;  // no atlas: nothing to draw with
    text.font = &empty;
    RenderGather::Gather(frame);
    EXPECT_TRUE(frame.worldQuads.empty());
}

TEST_F(RenderGatherTest, SteadyFramesReuseTheirStorage) {
    for (int i = 0; i < 20; ++i) {
        MeshRenderer& r = MakeMesh("box", MeshLibrary::kBox, {float(i), 0, 0});
        r.SetCastsShadow(true);
    }
    SceneObject& bike = world.Create("bike");
    Trail& skid = bike.AddComponent<Trail>();
    skid.time = 10;
    skid.minVertexDistance = 0.5f;
    ParticleSystem& smoke = bike.AddComponent<ParticleSystem>();
    smoke.rateOverTime = 30;
    smoke.startLifetime = 1;
    for (int f = 0; f < 90; ++f) {  // fill the trail and reach the smoke's steady count
        bike.transform().SetPosition({0, 0, f * 0.1f});
        world.Step();
        RenderGather::Gather(frame);
    }
    skid.maxPoints = skid.positionCount();  // the trail stays at its length from now on
    ASSERT_EQ(frame.trails.size(), 1u);
    auto meshes = frame.meshes.data();
    auto shadows = frame.shadows.data();
    auto trailPoints = frame.trails[0].points.data();
    size_t billboardCapacity = frame.billboards.capacity();
    for (int f = 90; f < 150; ++f) {
        bike.transform().SetPosition({0, 0, f * 0.1f});
        world.Step();
        RenderGather::Gather(frame);
        ASSERT_EQ(frame.meshes.data(), meshes);
        ASSERT_EQ(frame.shadows.data(), shadows);
        ASSERT_EQ(frame.trails.size(), 1u);
        ASSERT_EQ(frame.trails[0].points.data(), trailPoints);
        ASSERT_LE(frame.billboards.size(), billboardCapacity);
    }
    // A trail that goes for a frame and comes back (a skid ending, the next one starting) finds its
    // strip's storage again.
    skid.SetEnabled(false);
    RenderGather::Gather(frame);
    ASSERT_TRUE(frame.trails.empty());
    skid.SetEnabled(true);
    for (int f = 150; f < 210 && frame.trails.empty(); ++f) {  // it lays its first points down again
        bike.transform().SetPosition({0, 0, f * 0.1f});
        world.Step();
        RenderGather::Gather(frame);
    }
    ASSERT_EQ(frame.trails.size(), 1u);
    EXPECT_EQ(frame.trails[0].points.data(), trailPoints);
}

// A short trail and a long one; when the short one goes, the long one moves up into the short one's strip,
// and must find room for its points there rather than growing it while the game runs.
TEST_F(RenderGatherTest, ATrailTakingOverAShorterTrailsStripFindsRoomInIt) {
    SceneObject& first = world.Create("first bike");
    Trail& shortTrail = first.AddComponent<Trail>();
    shortTrail.time = 10;
    shortTrail.minVertexDistance = 0.5f;
    shortTrail.maxPoints = 3;
    SceneObject& second = world.Create("second bike");
    Trail& longTrail = second.AddComponent<Trail>();
    longTrail.time = 10;
    longTrail.minVertexDistance = 0.5f;
    longTrail.maxPoints = 40;
    auto ride = [&](int f) {
        first.transform().SetPosition({0, 0, f * 0.6f});
        second.transform().SetPosition({3, 0, f * 0.6f});
        world.Step();
        RenderGather::Gather(frame);
    };
    int f = 0;
    for (; f < 90; ++f) ride(f);  // both at their full length
    ASSERT_EQ(longTrail.positionCount(), 40);
    ASSERT_EQ(frame.trails.size(), 2u);
    for (; f < 95; ++f) ride(f);
    std::vector<const void*> storage;
    for (const TrailStrip& strip : frame.trails) storage.push_back(strip.points.data());
    shortTrail.SetEnabled(false);
    ride(f++);
    ASSERT_EQ(frame.trails.size(), 1u);
    EXPECT_NE(std::find(storage.begin(), storage.end(), frame.trails[0].points.data()), storage.end())
        << "the long trail's points were given new storage";
}

TEST_F(RenderGatherTest, AHeadlessRunDoesNotPileUpHandlesToDestroyedRenderers) {
    // Nothing walks the list without a renderer; levels come and go all the same.
    for (int level = 0; level < 20; ++level) {
        SceneObject& root = world.Create("level");
        for (int i = 0; i < 200; ++i) MakeMesh("prop", MeshLibrary::kBox, {0, 0, 0}, &root.transform());
        Destroy(root);
        world.Step();
    }
    EXPECT_LT(Drawable::All().size(), 600u);
}

TEST_F(RenderGatherTest, TheInstalledStepDrawsEveryFrameAndMakesSpriteTexturesOnce) {
    RecordingRenderer device;
    RenderGather::Install(&device);
    RenderGather::Install(&device);  // again: still one step
    MakeMesh("box", MeshLibrary::kBox, {0, 0, 0});
    SceneObject& dot = world.Create("dot");
    dot.AddComponent<SpriteRenderer>().sprite = Sprite::Disc();
    world.Step(3);
    EXPECT_EQ(device.draws, 3);
    EXPECT_EQ(device.lastMeshes, 1u);
    ASSERT_EQ(RenderGather::lastFrame().worldQuads.size(), 1u);
    TextureId disc = RenderGather::lastFrame().worldQuads[0].texture;
    EXPECT_NE(disc, 0u);
    EXPECT_EQ(device.textures, 1u);  // made on first use, then reused

    RenderGather::Install(nullptr);  // headless: nothing drawn, everything else goes on
    world.Step(3);
    EXPECT_EQ(device.draws, 3);
}

}  // namespace
