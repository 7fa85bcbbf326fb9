#pragma once
// Group opacity over a subtree: alpha multiplies down nested groups, and interactable and
// blocks-pointer must hold on every enabled group up the chain (up to a group that ignores
// its parents). A subtree whose groups do not block the pointer cannot be hit, so clicks
// fall through to whatever lies below.
#include "engine/tween/TweenProperty.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class SceneObject;

class CanvasGroup : public UiBehaviour {
public:
    float GetAlpha() const { return m_alpha; }
    void SetAlpha(float alpha);
    bool IsInteractable() const { return m_interactable; }
    void SetInteractable(bool value) { m_interactable = value; }
    bool GetBlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool value) {
        m_blocksRaycasts = value;
        MarkListChanged();
    }
    bool GetIgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) {
        m_ignoreParentGroups = value;
        MarkListChanged();
    }

    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // What the groups on this object and its parents add up to.
    static Effect EffectOn(const SceneObject& object);

private:
    friend struct UiTypeAccess;
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

template <>
struct OpacityProperty<CanvasGroup> {
    static float Get(const CanvasGroup& g) { return g.GetAlpha(); }
    static void Set(CanvasGroup& g, float v) { g.SetAlpha(v); }
};

}  // namespace engine
