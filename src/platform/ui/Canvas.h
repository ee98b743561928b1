#pragma once
// The root of a screen-space UI: scales a portrait reference resolution (1080 × 1920) to the screen and
// places its root so that UI world positions are screen pixels. Canvases draw in sortingOrder, lowest first.
#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class RectTransform;

class Canvas final : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;  // 0 fits the width, 1 the height, between: a blend in log space
    int sortingOrder = 0;

    float scaleFactor() const;        // screen pixels per canvas unit
    Vec2 size() const;                // the canvas in canvas units
    // Refits the root to the screen and lays out the whole tree, switched-off parts too (so that code
    // reads a hidden panel's places as it will be shown).
    void Refresh();
    // The same for what is shown only: switched-off parts keep their places as last laid out. The UI's
    // gather lays out this way, after the frame's code and just before it draws.
    void RefreshShown();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Every active canvas, lowest sorting order first (creation order between equals).
    // The list is reused from call to call: copy it before anything may create or destroy canvases.
    static const std::vector<Canvas*>& ActiveCanvases();
    // Refreshes every canvas (the input dispatcher and the renderer call it once a frame).
    static void RefreshAll();

private:
    void LiveChanged() override;  // tells the object's RectTransform that it is a canvas's
    void Layout(bool shownOnly);
};

}  // namespace engine
