/*
 * Runs as the engine's render hook while a device is installed, filling one long-lived frame and
 * passing it to that device. Gather empties the frame's draw lists, sets the view and environment,
 * lets the drawables add to the frame through a DrawList, and calls the contributors last, so they
 * see a frame the scene has already filled. The device, frame and contributor list sit in one
 * function-local static, shared by the static methods.
 */
#include "platform/rendering/RenderGather.h"

#include <vector>

#include "platform/Engine.h"
#include "platform/Screen.h"
#include "platform/camera/Camera.h"
#include "platform/graphics/Renderer.h"
#include "platform/rendering/Drawable.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/RenderSettings.h"
#include "platform/rendering/SpriteTextures.h"

namespace engine {

namespace {

struct State {
    Renderer* device = nullptr;
    RenderFrame frame;
    struct Entry {
        int id;
        RenderGather::Contributor fn;
        bool removed = false;
    };
    std::vector<Entry> contributors;
    std::vector<Entry> added;  // while the contributors are being called
    bool calling = false;
    int nextId = 1;
};

State& Get() {
    static State state;
    return state;
}

void RenderStep() {
    State& s = Get();
    if (!s.device) return;
    RenderGather::Gather(s.frame);
    s.device->Draw(s.frame);
}

}  // namespace

void RenderGather::Install(Renderer* device) {
    Get().device = device;
    SpriteTextures::SetDevice(device);
    if (device) Engine::Get().SetRenderHook(RenderStep);
    else Engine::Get().SetRenderHook(nullptr);
}

Renderer* RenderGather::device() { return Get().device; }

const RenderFrame& RenderGather::lastFrame() { return Get().frame; }

void RenderGather::Gather(RenderFrame& frame) {
    // Everything but the trails, whose strips keep their point storage (DrawList reuses them).
    frame.meshes.clear();
    frame.shadows.clear();
    frame.worldQuads.clear();
    frame.billboards.clear();
    frame.offscreen.clear();
    frame.ui.clear();
    frame.widthPixels = Screen::width();
    frame.heightPixels = Screen::height();
    // The frame is reused, so the camera is reset when there is no main one; otherwise the
    // previous frame's view would stay in use.
    if (const Camera* camera = Camera::main()) frame.camera = camera->ToRenderCamera();
    else frame.camera = RenderCamera{};
    frame.environment = RenderSettings::ToEnvironment();

    DrawList list(frame);
    MeshRenderer::NoteLibraryChanges();
    Drawable::All().Gather(list);
    list.Finish();

    // A contributor may remove itself or add another while it runs: neither touches the list until the
    // walk is over, so no function is destroyed or moved while it is being called.
    State& s = Get();
    s.calling = true;
    for (State::Entry& e : s.contributors)
        if (!e.removed) e.fn(frame);
    s.calling = false;
    // Erasing before appending keeps the order of adding. If 2 of contributors 1, 2, 3 removes
    // itself and adds 4, the list becomes 1, 3, 4, and 4 first runs in the next Gather.
    std::erase_if(s.contributors, [](const State::Entry& e) { return e.removed; });
    for (State::Entry& e : s.added) s.contributors.push_back(std::move(e));
    s.added.clear();
}

int RenderGather::AddContributor(Contributor contributor) {
    State& s = Get();
    int id = s.nextId++;
    (s.calling ? s.added : s.contributors).push_back({id, std::move(contributor)});
    return id;
}

void RenderGather::RemoveContributor(int id) {
    State& s = Get();
    // Entries waiting here are not being walked, so they can go at once, even during a call. Those
    // in the main list are only marked until the walk ends. An unknown id matches nothing.
    std::erase_if(s.added, [id](const State::Entry& e) { return e.id == id; });
    for (State::Entry& e : s.contributors)
        if (e.id == id) e.removed = true;
    if (!s.calling) std::erase_if(s.contributors, [](const State::Entry& e) { return e.removed; });
}

}  // namespace engine
