#pragma once
// A canvas: the root of a user-interface tree drawn in screen space. A root canvas's
// rectangle covers the screen (divided by its scale factor, which a CanvasScaler on the
// same object sets); nested canvases are laid out inside their parent and draw inline,
// unless they take their own sorting order (SetSortingOrder or SetOverrideSorting), in
// which case they draw as a layer of their own among all canvases.
#include <vector>

#include "engine/ui/UiBehaviour.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public UiBehaviour {
public:
    // World-space canvases keep their own size and place and are drawn through the main camera;
    // screen-space camera canvases are drawn as overlays. An overlay root takes the screen's
    // size and place when enabled: choose the mode before, or place the canvas after.
    RenderMode GetRenderMode() const { return m_renderMode; }
    void SetRenderMode(RenderMode mode) {
        m_renderMode = mode;
        ChangeEpoch::Changed();
    }
    int GetSortingOrder() const { return m_sortingOrder; }
    // Also makes a nested canvas draw at its own order.
    void SetSortingOrder(int order);
    bool GetOverrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool value) {
        m_overrideSorting = value;
        ChangeEpoch::Changed();
    }
    // Canvas units to screen pixels (root canvases; nested ones report their root's).
    float GetScaleFactor() const;
    void SetScaleFactor(float factor);

    // Extra texture-coordinate channels for custom shaders (bit flags; kept for data, unused here).
    int GetAdditionalShaderChannels() const { return m_additionalShaderChannels; }
    void SetAdditionalShaderChannels(int flags) {
        m_additionalShaderChannels = flags;
        ChangeEpoch::Changed();
    }

    bool IsRootCanvas() const;
    Canvas* GetRootCanvas() const;
    // Draws as its own layer: a root, or a nested canvas with its own order.
    bool IsSortingLayer() const { return IsRootCanvas() || m_overrideSorting; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Enabled canvases in an active object, in the order they were enabled.
    static std::vector<Canvas*> ActiveCanvases();
    // Lays out every canvas now (sizes, layout groups, positions, size notifications).
    static void ForceUpdateCanvases();

private:
    friend struct UiTypeAccess;
    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    int m_sortingOrder = 0;
    bool m_overrideSorting = false;
    float m_scaleFactor = 1.0f;
    int m_additionalShaderChannels = 0;
};

// The pointer's hit test of a canvas layer. Optional: a layer without one is hit-tested; a
// disabled one takes its layer out of the hit test (it is still drawn).
class CanvasRaycaster : public UiBehaviour {};

}  // namespace engine
