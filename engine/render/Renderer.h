#pragma once
// The renderer: a runtime system that draws the main camera's view of the
// loaded scenes in OnRender, then the 2D overlay, and at the end of the frame
// fulfils screenshot requests and presents.
//
//   RendererBase    the overlay queue and its per-frame drawers (shared by both)
//   GlRenderer      OpenGL ES 3.0: opaque pass, transparent pass (meshes and
//                   particle billboards, back to front), 2D pass
//   NullRenderer    headless: runs the overlay drawers, draws nothing, drops
//                   screenshot requests with a warning
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/RuntimeSystem.h"
#include "engine/render/Overlay2D.h"

namespace engine {

class Window;
class Shader;
class Camera;

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int particles = 0;
    int overlayQuads = 0;
};

class RendererBase : public RuntimeSystem {
public:
    using OverlayDrawer = std::function<void(Overlay2D&)>;

    Overlay2D& Overlay() { return m_overlay; }
    // Called every frame in the 2D pass, in the order added; returns an id.
    int AddOverlayDrawer(OverlayDrawer drawer);
    void RemoveOverlayDrawer(int id);
    const RenderStats& LastFrameStats() const { return m_stats; }

protected:
    void RunOverlayDrawers();

    Overlay2D m_overlay;
    RenderStats m_stats;

private:
    std::vector<std::pair<int, OverlayDrawer>> m_drawers;
    int m_nextDrawer = 1;
};

class NullRenderer : public RendererBase {
public:
    void OnRender() override;
    void OnEndOfFrame() override;
};

class GlRenderer : public RendererBase {
public:
    // window: presented at the end of each frame (nullptr: the caller presents).
    explicit GlRenderer(Window* window = nullptr);
    ~GlRenderer() override;

    void OnRender() override;
    void OnEndOfFrame() override;
    void OnShutdown() override;

    // The frame's pixels, RGBA rows bottom-up (capture, tests).
    bool ReadPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) const;

private:
    struct Gpu;
    bool EnsureGpu();
    void DrawScene(Camera& camera);
    void DrawOverlay();

    Window* m_window;
    std::unique_ptr<Gpu> m_gpu;
    bool m_gpuFailed = false;
};

}  // namespace engine
