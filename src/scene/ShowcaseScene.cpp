/*
 * Builds a demo scene in three steps: the world, then the cameras, then the UI. The steps meet in
 * one object, the ground marker: the world creates it, the close camera follows it and the
 * joystick moves it. After that the small components run by themselves, driven by Update, by a
 * routine or by the button's listener. They find each other through Ref handles that are filled in
 * while the scene is built, so the order of building matters.
 */
#include "scene/ShowcaseScene.h"

#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/Routine.h"
#include "platform/Tween.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/graphics/MeshLibrary.h"
#include "platform/rendering/Light.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/ParticleSystem.h"
#include "platform/rendering/RenderSettings.h"
#include "platform/rendering/Trail.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GroupFader.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputDispatcher.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Label.h"
#include "platform/ui/ShineEffect.h"
#include "platform/ui/Slider.h"
#include "scene/art/SoundArt.h"

namespace scene {
namespace {
using namespace engine;

const Color kGrass = ColorFromHex(0x7cc46a);
const Color kRoad = ColorFromHex(0x4a4f5a);
const Color kPanel = ColorFromHex(0x1d2433, 0.82f);
const Color kAccent = ColorFromHex(0xffb52e);

// Returns the renderer so that a caller can go on adjusting it, as the tree crowns do with their
// shadow radius and the comet with its emission.
MeshRenderer& Shape(SceneObject& o, MeshId mesh, Color color, bool shadow = true) {
    auto& r = o.AddComponent<MeshRenderer>();
    r.SetMesh(mesh);
    Material m;
    m.color = color;
    r.SetMaterial(m);
    r.SetCastsShadow(shadow);
    return r;
}

// The object has no parent, so its position is a world position. Shadows stay on here; the flat
// ground pieces turn them off afterwards through the renderer.
SceneObject& Prop(const std::string& name, MeshId mesh, Color color, Vec3 position, Vec3 scale) {
    SceneObject& o = CreateObject(name);
    o.transform().SetPosition(position);
    o.transform().SetLocalScale(scale);
    Shape(o, mesh, color);
    return o;
}

// Turns its object and bobs it up and down.
class Spinner : public Component {
public:
    Vec3 degreesPerSecond{0, 60, 0};
    float bob = 0.3f;
    // The resting height is read once, so the object must stand in its place before Start runs.
    void Start() override { baseY_ = transform().localPosition().y; }
    void Update() override {
        transform().Rotate(degreesPerSecond * Time::deltaTime());
        Vec3 p = transform().localPosition();
        // Computed from the resting height each frame, not added to the last one, so the bob
        // cannot drift. With bob 0.3, the box placed at y = 1.0 moves between 0.7 and 1.3. The
        // creation index shifts the phase, which keeps neighbours from rising together.
        p.y = baseY_ + std::sin(Time::time() * 2.0f + float(creationIndex())) * bob;
        transform().SetLocalPosition(p);
    }

private:
    float baseY_ = 0;
};

// Flies its object round a circle, so that its trail draws a ribbon.
class Orbiter : public Component {
public:
    float radius = 5;
    float speed = 1.4f;
    Vec3 centre{0, 1.5f, 6};
    void Update() override {
        // The angle comes straight from the clock, so a lap takes 2 pi / 1.4, about 4.5 seconds,
        // at any frame rate.
        float a = Time::time() * speed;
        // Doubling the angle for the height makes the object rise and dip twice per lap, between y
        // = 0.9 and y = 2.1 with the default centre. Any position set elsewhere is overwritten
        // each frame.
        transform().SetPosition(centre + Vec3(std::cos(a) * radius, std::sin(a * 2) * 0.6f, std::sin(a) * radius));
    }
};

// Switches between the two views every few seconds, so that the camera brain blends.
class CameraDirector : public Component {
public:
    Ref<VirtualCamera> wide, close;
    float hold = 4;
    void Start() override { StartRoutine(Switch()); }

private:
    Routine Switch() {
        // The hold time is read once, when the routine starts; changing the field later does not
        // alter the rhythm.
        WaitSeconds pause(hold);
        for (;;) {
            co_await pause;
            // The close view's own active flag is the only state. The wide view stays active with
            // the lower priority, 10 against 20, so it takes over whenever the close one is off.
            bool closeNow = !close->sceneObject().activeSelf();
            close->sceneObject().SetActive(closeNow);
        }
    }
};

// The panel's counter: each press of the button counts, punches the button and clicks.
class TapCounter : public Component {
public:
    Ref<Label> label;
    Ref<Transform> button;
    int taps = 0;
    // The count goes up even when the label or the button is gone; each of them is checked before
    // use.
    void OnTap() {
        ++taps;
        if (label) label->SetText("TAPS " + std::to_string(taps));
        if (button) {
            // Clears the button's running tweens first, so that quick taps do not pile one punch
            // on top of another.
            Tweens::Kill(*button, true);
            Tweens::PunchScale(*button, Vec3(0.18f), 0.35f, 4, 0.8f);
        }
        // The source is looked up on this same object, which is why BuildUi adds it to the panel
        // beside the counter. Without a source the tap is silent but still counts.
        if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(source->clip);
    }
};

// Moves the marker on the ground with the joystick.
class StickMover : public Component {
public:
    Ref<Joystick> stick;
    float speed = 6;
    void Update() override {
        if (!stick) return;
        Vec2 d = stick->Direction();
        // The stick's vertical axis becomes world z, so pushing up moves the marker away from the
        // wide camera. A direction of (1, 0) held for half a second moves it 3 units along x.
        Vec3 p = transform().position() + Vec3(d.x, 0, d.y) * speed * Time::deltaTime();
        // The limits keep the marker short of the trees, whose nearest trunks stand at x = 9.5 on
        // either side.
        p.x = Clamp(p.x, -8, 8);
        p.z = Clamp(p.z, -2, 14);
        transform().SetPosition(p);
    }
};

SceneObject& UiElement(const std::string& name, Transform& parent, Vec2 anchor, Vec2 position, Vec2 size) {
    SceneObject& o = CreateObject(name, &parent);
    auto& r = o.AddComponent<RectTransform>();
    // Both anchors share one point, so the element does not stretch with its parent: sizeDelta is
    // then its size, and the position is an offset from that point. Anchor {0.5, 1} with y = -150
    // lies 150 units below the middle of the top edge.
    r.anchorMin = r.anchorMax = anchor;
    r.sizeDelta = size;
    r.SetAnchoredPosition(position);
    return o;
}

Label& Text(SceneObject& o, const std::string& text, float size, Color color = Colors::kWhite) {
    auto& l = o.AddComponent<Label>();
    l.SetText(text);
    l.fontSize = size;
    l.color = color;
    l.outlineWidth = 3;
    l.outlineColor = {0, 0, 0, 0.55f};
    return l;
}

void BuildWorld() {
    // These settings are static and outlive a scene, so they are reset before this one sets its
    // own.
    RenderSettings::Reset();
    RenderSettings::skybox = {ColorFromHex(0x3f86e8), ColorFromHex(0xcfe6ff), ColorFromHex(0xb5c9d9)};
    // The same colour as the sky's second one, so distant shapes fade into the sky's tone.
    RenderSettings::fogColor = ColorFromHex(0xcfe6ff);
    RenderSettings::fogStartDistance = 25;
    RenderSettings::fogEndDistance = 90;

    SceneObject& sun = CreateObject("Sun");
    sun.transform().SetRotation(Euler(50, -30, 0));
    sun.AddComponent<Light>();

    Prop("Ground", MeshLibrary::kPlane, kGrass, {0, 0, 40}, {120, 1, 160}).GetComponent<MeshRenderer>()->SetCastsShadow(false);
    // The ground, the road and the lane marks sit at heights 0, 0.01 and 0.03. These small steps
    // keep their surfaces from coinciding and flickering.
    Prop("Road", MeshLibrary::kBox, kRoad, {0, 0.01f, 40}, {7, 0.02f, 160}).GetComponent<MeshRenderer>()->SetCastsShadow(false);
    for (int i = 0; i < 16; ++i) {
        // The marks run from z = -4 to z = 116 in steps of 8; each is 3 long, which leaves gaps of
        // 5.
        Prop("Lane mark", MeshLibrary::kBox, Colors::kWhite, {0, 0.03f, float(i) * 8 - 4}, {0.25f, 0.02f, 3})
            .GetComponent<MeshRenderer>()->SetCastsShadow(false);
    }

    struct Item {
        const char* name;
        MeshId mesh;
        unsigned color;
        Vec3 position;
        Vec3 scale;
    };
    // Each row becomes one spinning shape; to show another mesh, adding a row is enough, since the
    // loop below runs over the whole array.
    const Item items[] = {
        {"Box", MeshLibrary::kBox, 0xe8453c, {-2.2f, 1.0f, 4}, {1.4f, 1.4f, 1.4f}},
        {"Sphere", MeshLibrary::kSphere, 0x3cb4e8, {2.2f, 1.0f, 4}, {1.5f, 1.5f, 1.5f}},
        {"Cylinder", MeshLibrary::kCylinder, 0xf2c14e, {-4.5f, 1.2f, 9}, {1.2f, 1.6f, 1.2f}},
        {"Cone", MeshLibrary::kCone, 0x9b5de5, {4.5f, 1.2f, 9}, {1.4f, 1.8f, 1.4f}},
        {"Torus", MeshLibrary::kTorus, 0xf15bb5, {0, 1.6f, 10}, {2.0f, 2.0f, 2.0f}},
        {"Capsule", MeshLibrary::kCapsule, 0x00bb9a, {-6.5f, 1.4f, 14}, {1.0f, 1.4f, 1.0f}},
        {"Wedge", MeshLibrary::kWedge, 0xff7f3f, {6.5f, 0.8f, 14}, {2.0f, 1.2f, 2.0f}},
    };
    for (const Item& item : items) {
        SceneObject& o = Prop(item.name, item.mesh, ColorFromHex(item.color), item.position, item.scale);
        auto& spin = o.AddComponent<Spinner>();
        // Each sibling place adds 10 degrees per second, so the shapes turn at different speeds:
        // index 3 would give 75.
        spin.degreesPerSecond = Vec3(0, 45 + 10 * float(o.transform().GetSiblingIndex()), 0);
    }
    // Trees along the road, as a level designer would line it.
    for (int i = 0; i < 12; ++i) {
        float z = float(i) * 9 + 2;
        for (float side : {-1.0f, 1.0f}) {
            SceneObject& tree = CreateObject("Tree");
            // The distance from the road cycles through 9.5, 10.5 and 11.5, and the two sides are
            // shifted 4 units apart along z, so the rows look less regular. For i = 4, z is 38 and
            // the pair stands at (-10.5, 0, 36) and (10.5, 0, 40).
            tree.transform().SetPosition({side * (9.5f + float(i % 3)), 0, z + side * 2});
            SceneObject& trunk = CreateObject("Trunk", &tree.transform());
            trunk.transform().SetLocalPosition({0, 0.8f, 0});
            trunk.transform().SetLocalScale({0.4f, 1.6f, 0.4f});
            // The trunk casts no shadow; the crown above it casts one for the whole tree.
            Shape(trunk, MeshLibrary::kCylinder, ColorFromHex(0x8a5a3b), false);
            SceneObject& crown = CreateObject("Crown", &tree.transform());
            crown.transform().SetLocalPosition({0, 2.6f, 0});
            crown.transform().SetLocalScale({2.2f, 2.6f, 2.2f});
            Shape(crown, MeshLibrary::kCone, ColorFromHex(i % 2 ? 0x2f9e44 : 0x37b24d), true).SetShadowRadius(1.4f);
        }
    }

    // A fountain of sparks.
    SceneObject& fountain = CreateObject("Fountain");
    fountain.transform().SetPosition({0, 0.2f, 6});
    // Tips the emitter so that its forward axis points up and the cone sprays skywards.
    fountain.transform().SetRotation(Euler(-90, 0, 0));
    auto& sparks = fountain.AddComponent<ParticleSystem>();
    sparks.startLifetime = {1.2f, 1.8f};
    sparks.startSpeed = {5, 7};
    sparks.startSize = {0.25f, 0.45f};
    sparks.startColor = {ColorFromHex(0xffd43b), ColorFromHex(0xff6b6b)};
    sparks.gravityModifier = 0.6f;
    // At 40 sparks a second and lifetimes of 1.2 to 1.8 seconds, about 60 are alive at once.
    sparks.rateOverTime = 40;
    sparks.shape.angle = 18;
    sparks.shape.radius = 0.3f;
    sparks.simulationSpace = SimulationSpace::World;
    sparks.colorOverLifetime.keys = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    // Sparks shrink as they fade: one born at size 0.4 ends at 0.12.
    sparks.sizeOverLifetime.keys = {{0, 1}, {1, 0.3f}};

    // A comet with a ribbon behind it.
    SceneObject& comet = CreateObject("Comet");
    comet.transform().SetLocalScale(Vec3(0.5f));
    // material() gives this renderer its own copy, so the glow stays on the comet alone.
    Shape(comet, MeshLibrary::kSphere, ColorFromHex(0xfff3bf)).material().emission = {0.6f, 0.5f, 0.2f, 0};
    comet.AddComponent<Orbiter>();
    auto& trail = comet.AddComponent<Trail>();
    // The comet covers about 7 units a second (radius 5 times speed 1.4), so 0.8 seconds makes a
    // ribbon of some 5.6 units.
    trail.time = 0.8f;
    trail.startWidth = 0.45f;
    trail.startColor = ColorFromHex(0xffd43b);
    // The end colour has zero alpha, so the tail dissolves instead of stopping at a hard edge.
    trail.endColor = ColorFromHex(0xff6b6b, 0);

    // The marker the joystick moves.
    SceneObject& marker = Prop("Marker", MeshLibrary::kCylinder, kAccent, {0, 0.15f, 1}, {1.2f, 0.3f, 1.2f});
    (void)marker;
}

void BuildCameras(SceneObject& marker) {
    SceneObject& cameraObject = CreateObject("Main Camera");
    cameraObject.SetTag(Camera::kMainCameraTag);
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 55;
    // The blend of 1.5 seconds is shorter than the director's hold of 4, so each view settles
    // before the next switch.
    cameraObject.AddComponent<CameraBrain>().defaultBlend = 1.5f;

    SceneObject& wideObject = CreateObject("Wide view");
    wideObject.transform().SetPosition({0, 9, -12});
    wideObject.transform().SetRotation(Euler(28, 0, 0));
    auto& wide = wideObject.AddComponent<VirtualCamera>();
    wide.priority = 10;
    wide.lens.fieldOfView = 55;

    SceneObject& closeObject = CreateObject("Close view");
    auto& close = closeObject.AddComponent<VirtualCamera>();
    close.priority = 20;
    close.follow = Ref<Transform>(marker.transform());
    close.lookAt = Ref<Transform>(marker.transform());
    close.followOffset = {4, 4, -7};
    close.lens.fieldOfView = 50;
    close.AddNoise().amplitudeGain = 0.5f;
    // Starts switched off, so the scene opens on the wide view and the director's first switch
    // brings this one in.
    closeObject.SetActive(false);

    // The director sits on the main camera's object, not on the view that it switches off.
    auto& director = cameraObject.AddComponent<CameraDirector>();
    director.wide = Ref<VirtualCamera>(wide);
    // The routine uses this handle without checking it, so it must be set before the first hold
    // runs out.
    director.close = Ref<VirtualCamera>(close);
}

void BuildUi(SceneObject& marker) {
    SceneObject& canvasObject = CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    CreateObject("Input").AddComponent<InputDispatcher>();
    Transform& root = canvasObject.transform();

    // The title across the top.
    SceneObject& title = UiElement("Title", root, {0.5f, 1}, {0, -150}, {1000, 160});
    Label& titleText = Text(title, "VANTORRO", 120, kAccent);
    titleText.outlineWidth = 6;
    titleText.shadowOffset = {0, -8};

    // The panel: a counter, a button with a shine, a slider.
    SceneObject& panel = UiElement("Panel", root, {0.5f, 1}, {0, -520}, {860, 470});
    auto& panelImage = panel.AddComponent<Image>();
    panelImage.sprite = Sprite::Rounded(48, 6, ColorFromHex(0xffffff, 0.25f));
    panelImage.color = kPanel;
    panel.AddComponent<GroupFader>();

    SceneObject& count = UiElement("Count", panel.transform(), {0.5f, 1}, {0, -80}, {760, 100});
    Label& countText = Text(count, "TAPS 0", 72);

    SceneObject& button = UiElement("Tap button", panel.transform(), {0.5f, 0.5f}, {0, -10}, {520, 140});
    auto& buttonImage = button.AddComponent<Image>();
    buttonImage.sprite = Sprite::Rounded(70, 5, ColorFromHex(0x2b8a3e));
    buttonImage.color = ColorFromHex(0x51cf66);
    auto& tapButton = button.AddComponent<Button>();
    button.AddComponent<ShineEffect>();
    SceneObject& playIcon = UiElement("Icon", button.transform(), {0, 0.5f}, {90, 0}, {90, 90});
    auto& icon = playIcon.AddComponent<Image>();
    icon.sprite = Sprite::Of(IconId::Play);
    // The icon lies over the button, so it must not catch the taps meant for it.
    icon.raycastTarget = false;
    SceneObject& buttonText = UiElement("Text", button.transform(), {0.5f, 0.5f}, {40, 0}, {360, 120});
    Text(buttonText, "TAP ME", 64);

    auto& counter = panel.AddComponent<TapCounter>();
    counter.label = Ref<Label>(countText);
    counter.button = Ref<Transform>(button.transform());
    auto& click = panel.AddComponent<AudioSource>();
    click.clip = art::MakeSound("button");
    // The listener holds a Ref and tests it, so a press that arrives after the counter is
    // destroyed does nothing.
    tapButton.onClick.AddListener([ref = Ref<TapCounter>(counter)] {
        if (ref) ref->OnTap();
    });

    SceneObject& sliderObject = UiElement("Volume", panel.transform(), {0.5f, 0}, {0, 80}, {640, 36});
    auto& track = sliderObject.AddComponent<Image>();
    track.sprite = Sprite::Rounded(18);
    track.color = ColorFromHex(0x000000, 0.45f);
    auto& slider = sliderObject.AddComponent<Slider>();
    SceneObject& fill = CreateObject("Fill", &sliderObject.transform());
    fill.AddComponent<RectTransform>();
    auto& fillImage = fill.AddComponent<Image>();
    fillImage.sprite = Sprite::Rounded(18);
    fillImage.color = kAccent;
    // Neither the fill nor the handle takes touches; they land on the track image, which shares
    // its object with the slider.
    fillImage.raycastTarget = false;
    SceneObject& handle = UiElement("Handle", sliderObject.transform(), {0, 0.5f}, {0, 0}, {70, 70});
    auto& handleImage = handle.AddComponent<Image>();
    handleImage.sprite = Sprite::Disc(5, ColorFromHex(0xe8590c));
    handleImage.color = Colors::kWhite;
    handleImage.raycastTarget = false;
    slider.fillRect = Ref<RectTransform>(*fill.GetComponent<RectTransform>());
    slider.handleRect = Ref<RectTransform>(*handle.GetComponent<RectTransform>());
    // Set last, once the slider has both rectangles, and without telling listeners, since no user
    // moved it.
    slider.SetValueWithoutNotify(0.6f);

    // A row of icons.
    const IconId row[] = {IconId::Coin, IconId::Star, IconId::Heart, IconId::Trophy, IconId::Gear, IconId::SpeakerOn};
    for (int i = 0; i < 6; ++i) {
        // Subtracting 2.5, the middle of the indices 0 to 5, centres the row: x runs from -325 to
        // 325. The count and this offset must change together with the array.
        SceneObject& o = UiElement("Icon", root, {0.5f, 1}, {float(i - 2.5f) * 130, -870}, {100, 100});
        auto& img = o.AddComponent<Image>();
        img.sprite = Sprite::Of(row[i]);
        img.color = i == 0 ? kAccent : Colors::kWhite;
        img.raycastTarget = false;
    }

    // The joystick over the bottom third of the screen.
    SceneObject& zone = UiElement("Stick zone", root, {0.5f, 0}, {0, 330}, {1080, 660});
    auto& zoneImage = zone.AddComponent<Image>();
    // Fully transparent but still a raycast target, so the zone can be touched anywhere although
    // only the ring and the knob are seen.
    zoneImage.color = {1, 1, 1, 0};
    auto& stick = zone.AddComponent<Joystick>();
    SceneObject& base = UiElement("Base", zone.transform(), {0.5f, 0.5f}, {0, 0}, {300, 300});
    auto& baseImage = base.AddComponent<Image>();
    baseImage.sprite = Sprite::RingOf(14);
    baseImage.color = {1, 1, 1, 0.8f};
    baseImage.raycastTarget = false;
    SceneObject& knob = UiElement("Knob", base.transform(), {0.5f, 0.5f}, {0, 0}, {130, 130});
    auto& knobImage = knob.AddComponent<Image>();
    knobImage.sprite = Sprite::Disc();
    knobImage.color = {1, 1, 1, 0.9f};
    knobImage.raycastTarget = false;
    stick.background = Ref<RectTransform>(*base.GetComponent<RectTransform>());
    stick.handle = Ref<RectTransform>(*knob.GetComponent<RectTransform>());
    SceneObject& hint = UiElement("Hint", zone.transform(), {0.5f, 0}, {0, 90}, {900, 80});
    Text(hint, "DRAG HERE TO MOVE", 44, {1, 1, 1, 0.85f});

    // Added last because the joystick has to exist first. The close camera follows this same
    // marker, so moving the stick also moves that view.
    marker.AddComponent<StickMover>().stick = Ref<Joystick>(stick);
}
}  // namespace

void BuildShowcaseScene() {
    BuildWorld();
    // Found by the name that BuildWorld gave it, so the world must come first and the two names
    // must match; the result is used unchecked.
    SceneObject* marker = FindObject("Marker");
    BuildCameras(*marker);
    BuildUi(*marker);
}

}  // namespace scene
