#pragma once
// The user interface's frame work over every canvas:
//   layout    root canvases sized from the screen and their scaler, content size fitters,
//             layout groups, anchored positions written to the transforms (a rectangle
//             moved through its transform keeps the new place), OnRectSizeChanged for
//             behaviours whose rectangle changed size
//   drawing   layers (root canvases and nested canvases with their own order) by sorting
//             order, each in hierarchy order, parents before children, alpha from groups,
//             clipped by rect masks; fed to the renderer's 2D pass
//   hits      the same list read from the top: the first raycast-target graphic under the
//             point that its groups let block the pointer
// Layout runs after the late step, before pointer events and before drawing. Headless: no
// renderer is needed for layout or hits.
//
// Frames where nothing changed are nearly free: layout runs only when ChangeEpoch::Any() or
// the screen moved since the last pass; the draw list is built once and serves hits and
// drawing until anything (or UiBehaviour::ListEpoch()) changes; and the quads drawn are
// recorded and queued again until a picture changes (UiBehaviour::DrawEpoch()). World-space canvases follow
// the camera, so frames with one are drawn anew.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;
class Graphic;
class Overlay2D;
class RectTransform;
class RendererBase;
class Runtime;

// Graphic: a graphic to draw. MaskBegin / MaskEnd: a stencil mask's shape (its graphic)
// going into the stencil before the masked subtree and out of it after (`inverted`: the
// subtree shows outside the shape).
enum class UiDrawKind { Graphic, MaskBegin, MaskEnd };

struct UiDrawItem {
    UiDrawKind kind = UiDrawKind::Graphic;
    Graphic* graphic = nullptr;
    Rect screen;            // the rectangle on the screen before its turn about the pivot
    Rect bounds;            // what it covers on the screen (the same as screen when upright)
    float rotation = 0.0f;  // degrees, counter-clockwise about the pivot
    Vector2 pivot;
    float alpha = 1.0f;
    float scale = 1.0f;
    bool clipped = false;
    Rect clip;
    bool blocksRaycasts = true;
    bool raycastable = true;  // the layer's raycaster (if any) is enabled
    bool inverted = false;    // MaskBegin / MaskEnd of an inverted mask
    // Whether the screen point falls on what is drawn (turned rectangles included).
    bool Covers(Vector2 point) const;
};

class CanvasSystem : public RuntimeSystem {
public:
    ~CanvasSystem() override;

    void OnAttach(Runtime& runtime) override;
    void OnAfterLateUpdate() override;
    void OnShutdown() override;

    // Lays out every canvas now.
    void UpdateLayout();
    // Draws every canvas into the overlay (the renderer's 2D pass calls this).
    void Draw(Overlay2D& overlay);

    // ---- shared with Canvas, the layout rebuilder and the event system ----
    static void SizeRootCanvas(Canvas& canvas);
    static void LayoutAllOnce();
    static void LayoutSubtree(RectTransform& rect);
    // Every graphic to draw this frame, bottom first (built anew).
    static std::vector<UiDrawItem> BuildDrawList();
    // The same list, built once for as long as nothing changes.
    static const std::vector<UiDrawItem>& DrawList();
    // The top graphic under the screen point that blocks the pointer, or nullptr.
    static Graphic* RaycastTop(Vector2 screenPoint);

private:
    void EnsureDrawer();

    Runtime* m_runtime = nullptr;
    RendererBase* m_renderer = nullptr;
    int m_drawer = 0;
};

// Adds the canvas system and the event system to a runtime (each once).
void AddUiSystems(Runtime& runtime);

}  // namespace engine
