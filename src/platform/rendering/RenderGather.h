#pragma once
// The render step: once per frame (engine step 8) it gathers the scene into one RenderFrame and hands it
// to the device renderer. The camera comes from the main Camera, the environment from RenderSettings and
// the first active Light, the draws from every active drawable (mesh renderers, sprites, particles, trails,
// world text) in creation order, and last from the contributors (the UI canvas adds its quads). The frame
// keeps its storage from frame to frame, so a steady scene allocates nothing.
//
// Headless programs install no device: nothing is gathered or drawn, and every component keeps working.
#include <functional>

#include "platform/graphics/RenderFrame.h"

namespace engine {

class Renderer;

class RenderGather {
public:
    // Installs the render step drawing on `device` (also the device that world sprites' and text's
    // textures are made on). nullptr removes the step. Safe to call again.
    static void Install(Renderer* device);
    static Renderer* device();

    // Fills `frame` with what the scene shows now (what the installed step does each frame).
    static void Gather(RenderFrame& frame);
    static const RenderFrame& lastFrame();  // the frame the installed step drew last

    // Extra draws appended after the scene, in the order added. Returns an id for RemoveContributor.
    using Contributor = std::function<void(RenderFrame&)>;
    static int AddContributor(Contributor contributor);
    static void RemoveContributor(int id);
};

}  // namespace engine
