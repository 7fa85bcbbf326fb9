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

struct UiDrawItem {
    Graphic* graphic = nullptr;
    Rect screen;
    float alpha = 1.0f;
    float scale = 1.0f;
    bool clipped = false;
    Rect clip;
    bool blocksRaycasts = true;
    bool raycastable = true;  // the layer's raycaster (if any) is enabled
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
    // Every graphic to draw this frame, bottom first.
    static std::vector<UiDrawItem> BuildDrawList();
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
