/*
 * Keeps a process-wide list of enabled canvases and works out where a canvas stands in its tree.
 * Enabling adds to the list, disabling removes from it, and ActiveCanvases hands out the live
 * entries for layout and drawing. Root lookups climb the parents afresh on each call, and changes
 * move ChangeEpoch so that cached passes run again.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasSystem.h"

namespace engine {
namespace {

std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}

}  // namespace

void Canvas::SetSortingOrder(int order) {
    m_sortingOrder = order;
    m_overrideSorting = true;
    ChangeEpoch::Changed();
}

float Canvas::GetScaleFactor() const {
    if (IsRootCanvas()) return m_scaleFactor;
    return GetRootCanvas()->m_scaleFactor;
}

// Zero, negative and NaN factors become 1, because the screen size is divided by this value. An
// equal factor returns before the epoch moves, so sizing an unchanged canvas does not outdate the
// draw list.
void Canvas::SetScaleFactor(float factor) {
    factor = factor > 0.0f ? factor : 1.0f;
    if (factor == m_scaleFactor) return;
    m_scaleFactor = factor;
    ChangeEpoch::Changed();
}

// A disabled canvas above does not count, so turning one off can make a nested canvas a root.
bool Canvas::IsRootCanvas() const {
    const SceneObject* object = GetSceneObject();
    if (!object) return true;
    for (const SceneObject* o = object->GetParentObject(); o; o = o->GetParentObject()) {
        if (!o->IsActiveInHierarchy()) continue;
        if (auto* c = o->GetComponent<Canvas>(); c && c->IsEnabled()) return false;
    }
    return true;
}

// Climbs on past the first match, so the outermost enabled canvas wins; with none above, it is
// this canvas.
Canvas* Canvas::GetRootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    const SceneObject* object = GetSceneObject();
    for (const SceneObject* o = object ? object->GetParentObject() : nullptr; o; o = o->GetParentObject()) {
        if (auto* c = o->GetComponent<Canvas>(); c && c->IsEnabled() && o->IsActiveInHierarchy()) root = c;
    }
    return root;
}

void Canvas::OnCreate() {
    // A canvas needs a rectangle; objects made with CreateUiObject already have one.
    if (SceneObject* object = GetSceneObject(); object && !object->GetRectTransform())
        object->UseRectTransform();
}

// A canvas listed twice would be laid out and drawn twice, hence the search before adding.
void Canvas::OnEnable() {
    auto& list = Registry();
    std::erase_if(list, [](const Ref<Canvas>& c) { return !c; });
    if (std::find(list.begin(), list.end(), Ref<Canvas>(this)) == list.end()) list.emplace_back(this);
    ChangeEpoch::Changed();
    // Size the root at once so rectangles read right before the first layout pass.
    if (IsRootCanvas()) CanvasSystem::SizeRootCanvas(*this);
}

void Canvas::OnDisable() {
    auto& list = Registry();
    std::erase_if(list, [this](const Ref<Canvas>& c) { return !c || c.Get() == this; });
    ChangeEpoch::Changed();
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& ref : Registry())
        if (Canvas* c = ref.Get(); c && c->IsActiveAndEnabled()) out.push_back(c);
    return out;
}

// Without a runtime or a canvas system the same pass is run directly.
void Canvas::ForceUpdateCanvases() {
    if (Runtime* r = Runtime::Current())
        if (auto* system = r->GetSystem<CanvasSystem>()) {
            system->UpdateLayout();
            return;
        }
    CanvasSystem::LayoutAllOnce();
}

}  // namespace engine
