#include "engine/ui/CanvasSystem.h"

// Sections: node state, layout, draw list, drawing and hits, the system.

#include <algorithm>
#include <unordered_map>

#include "engine/camera/Camera.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/log/GameCode.h"
#include "engine/platform/Screen.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectMask.h"

namespace engine {
namespace {

// ---- node state ----

// What the layout pass last wrote or saw for one rectangle. Keyed by handle: handles of
// destroyed objects never come back, so stale entries are only swept, never confused.
struct NodeState {
    Vector3 lastLocal;
    Vector2 lastAnchored;
    Vector2 size;
    bool synced = false;
    bool sized = false;
};

struct LayoutState {
    std::unordered_map<std::uint64_t, NodeState> nodes;
    std::vector<Ref<RectTransform>> resized;
    int passes = 0;
    int depth = 0;
};

LayoutState& State() {
    static LayoutState state;
    return state;
}

void Sweep(LayoutState& s) {
    std::erase_if(s.nodes, [](const auto& entry) {
        const ObjectHandle h{static_cast<std::uint32_t>(entry.first & 0xffffffffu),
                             static_cast<std::uint32_t>(entry.first >> 32)};
        return Object::Resolve(h) == nullptr;
    });
}

// ---- layout ----

void SyncPosition(RectTransform& rect, NodeState& n) {
    const Rect parent = RectLayout::ParentRect(rect);
    const Vector2 reference = RectLayout::AnchorReference(rect, parent);
    const Vector3 local = rect.GetLocalPosition();
    const Vector2 anchored = rect.GetAnchoredPosition();
    const bool movedByTransform =
        n.synced && (local.x != n.lastLocal.x || local.y != n.lastLocal.y) && anchored == n.lastAnchored;
    if (movedByTransform) {
        rect.SetAnchoredPosition(Vector2(local.x - reference.x, local.y - reference.y));
    } else {
        const Vector3 wanted(reference.x + anchored.x, reference.y + anchored.y, local.z);
        if (!(wanted == local)) rect.SetLocalPosition(wanted);
    }
    n.lastLocal = rect.GetLocalPosition();
    n.lastAnchored = rect.GetAnchoredPosition();
    n.synced = true;
}

void TrackSize(RectTransform& rect, NodeState& n, LayoutState& s) {
    const Vector2 size = rect.GetRect().Size();
    if (n.sized && !(size == n.size)) s.resized.emplace_back(&rect);
    n.size = size;
    n.sized = true;
}

void LayoutNode(RectTransform& rect, LayoutState& s) {
    SceneObject* object = rect.GetSceneObject();
    LayoutGroup* group = nullptr;
    for (std::size_t i = 0, n = object->GetComponentCount(); i < n; ++i) {
        Component* c = object->GetComponentAt(i);
        if (auto* f = dynamic_cast<ContentSizeFitter*>(c); f && f->IsEnabled()) f->Fit();
        if (auto* g = dynamic_cast<LayoutGroup*>(c); g && g->IsEnabled() && !group) group = g;
    }
    if (group) group->Arrange();
    for (Transform* child : rect.GetChildren()) {
        auto* childRect = dynamic_cast<RectTransform*>(child);
        if (!childRect || !childRect->GetSceneObject()->IsActiveInHierarchy()) continue;
        SyncPosition(*childRect, s.nodes[childRect->GetHandle().Key()]);
        LayoutNode(*childRect, s);
    }
    TrackSize(rect, s.nodes[rect.GetHandle().Key()], s);
}

void NotifyResized(LayoutState& s) {
    if (s.depth > 0) return;
    // Handlers may resize again; those changes are reported by the next pass.
    std::vector<Ref<RectTransform>> resized;
    resized.swap(s.resized);
    for (const Ref<RectTransform>& ref : resized) {
        RectTransform* rect = ref.Get();
        if (!rect) continue;
        for (Behaviour* b : rect->GetSceneObject()->GetComponents<Behaviour>())
            if (b->IsActiveAndEnabled()) CallGameCode(typeid(*b), "OnRectSizeChanged", [b] { b->OnRectSizeChanged(); });
    }
}

// ---- draw list ----

// Components of one class on an object, without building a list.
template <class T, class F>
void ForEach(const SceneObject& o, F&& f) {
    for (std::size_t i = 0, n = o.GetComponentCount(); i < n; ++i)
        if (auto* t = dynamic_cast<T*>(o.GetComponentAt(i))) f(*t);
}

struct VisitState {
    float alpha = 1.0f;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
    float canvasScale = 1.0f;
    const Camera* camera = nullptr;  // world-space canvases: projected through it
    bool raycastable = true;
};

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.XMin(), b.XMin()), y0 = std::max(a.YMin(), b.YMin());
    const float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

void ApplyGroups(const SceneObject& o, VisitState& st) {
    ForEach<CanvasGroup>(o, [&](CanvasGroup& g) {
        if (!g.IsEnabled()) return;
        if (g.GetIgnoreParentGroups()) {
            st.alpha = 1.0f;
            st.blocks = true;
        }
        st.alpha *= g.GetAlpha();
        st.blocks = st.blocks && g.GetBlocksRaycasts();
    });
}

void ApplyMask(const SceneObject& o, const Rect& screen, VisitState& st) {
    bool masked = false;
    ForEach<RectMask>(o, [&](RectMask& m) { masked = masked || m.IsEnabled(); });
    if (!masked) return;
    st.clip = st.clipped ? Intersect(st.clip, screen) : screen;
    st.clipped = true;
}

bool StartsOwnLayer(const SceneObject& o) {
    bool own = false;
    ForEach<Canvas>(o, [&](Canvas& c) { own = own || (c.IsEnabled() && c.GetOverrideSorting()); });
    return own;
}

// Screen bounds of the rectangle's corners under a local-to-world matrix (and the camera of a
// world-space canvas; empty when a corner is behind it).
Rect Bounds(const Matrix4x4& toWorld, const Rect& r, const Camera* camera) {
    Vector3 corners[4] = {
        toWorld.MultiplyPoint3x4(Vector3(r.x, r.y, 0.0f)), toWorld.MultiplyPoint3x4(Vector3(r.x, r.y + r.height, 0.0f)),
        toWorld.MultiplyPoint3x4(Vector3(r.x + r.width, r.y + r.height, 0.0f)),
        toWorld.MultiplyPoint3x4(Vector3(r.x + r.width, r.y, 0.0f))};
    if (camera) {
        for (Vector3& c : corners) {
            c = camera->WorldToScreenPoint(c);
            if (c.z <= 0.0f) return Rect();
        }
    }
    return RectLayout::CornerBounds(corners);
}

// parentToWorld: the parent's local-to-world matrix, carried down instead of walked up.
void Visit(const SceneObject& o, VisitState st, const Matrix4x4& parentToWorld, std::vector<UiDrawItem>& out) {
    const RectTransform* rect = o.GetRectTransform();
    if (!rect || !o.IsActiveInHierarchy()) return;
    ApplyGroups(o, st);
    const Matrix4x4 toWorld =
        parentToWorld * Matrix4x4::TRS(rect->GetLocalPosition(), rect->GetLocalRotation(), rect->GetLocalScale());
    const Rect local = rect->GetRect();
    const Rect screen = Bounds(toWorld, local, st.camera);
    const float scale = local.width != 0.0f ? screen.width / local.width
                        : local.height != 0.0f ? screen.height / local.height : st.canvasScale;
    ForEach<Graphic>(o, [&](Graphic& g) {
        if (g.IsEnabled())
            out.push_back(UiDrawItem{&g, screen, st.alpha, scale, st.clipped, st.clip, st.blocks, st.raycastable});
    });
    ApplyMask(o, screen, st);
    for (Transform* child : rect->GetChildren()) {
        const SceneObject& c = *child->GetSceneObject();
        if (StartsOwnLayer(c)) continue;
        Visit(c, st, toWorld, out);
    }
}

// Groups, masks and scale of a nested layer come from the objects above it.
VisitState InheritedState(const Canvas& canvas) {
    VisitState st;
    st.canvasScale = canvas.GetScaleFactor();
    const SceneObject* object = canvas.GetSceneObject();
    std::vector<const SceneObject*> chain;
    for (const SceneObject* o = object->GetParentObject(); o; o = o->GetParentObject()) chain.push_back(o);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        ApplyGroups(**it, st);
        if (const RectTransform* r = (*it)->GetRectTransform()) ApplyMask(**it, RectLayout::ScreenRect(*r), st);
    }
    return st;
}

}  // namespace

// ---- layout entry points ----

void CanvasSystem::SizeRootCanvas(Canvas& canvas) {
    // A world-space canvas keeps its authored size and place.
    if (canvas.GetRenderMode() == RenderMode::WorldSpace) return;
    SceneObject* object = canvas.GetSceneObject();
    RectTransform* rect = object ? object->GetRectTransform() : nullptr;
    if (!rect) return;
    const Vector2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    float factor = canvas.GetScaleFactor();
    if (auto* scaler = object->GetComponent<CanvasScaler>(); scaler && scaler->IsEnabled())
        factor = scaler->ComputeScaleFactor(screen, Screen::Dpi());
    canvas.SetScaleFactor(factor);
    factor = canvas.GetScaleFactor();
    const Vector2 size = screen / factor;
    if (!(rect->GetAnchorMin() == rect->GetAnchorMax())) rect->SetAnchorMax(rect->GetAnchorMin());
    if (!(rect->GetPivot() == Vector2(0.5f, 0.5f))) rect->SetPivot(Vector2(0.5f, 0.5f));
    if (!(rect->GetSizeDelta() == size)) rect->SetSizeDelta(size);
    const Vector3 centre(screen.x * 0.5f, screen.y * 0.5f, 0.0f);
    Vector3 scale(factor, factor, 1.0f);
    if (Transform* parent = rect->GetParent()) {
        const Vector3 p = parent->GetLossyScale();
        if (p.x != 0.0f && p.y != 0.0f && p.z != 0.0f) scale = Vector3(factor / p.x, factor / p.y, 1.0f / p.z);
        if (!(rect->GetPosition() == centre)) rect->SetPosition(centre);
        if (!(rect->GetRotation() == Quaternion::Identity())) rect->SetRotation(Quaternion::Identity());
    } else {
        if (!(rect->GetLocalPosition() == centre)) rect->SetLocalPosition(centre);
        if (!(rect->GetLocalRotation() == Quaternion::Identity())) rect->SetLocalRotation(Quaternion::Identity());
    }
    if (!(rect->GetLocalScale() == scale)) rect->SetLocalScale(scale);
}

void CanvasSystem::LayoutAllOnce() {
    LayoutState& s = State();
    ++s.depth;
    for (Canvas* canvas : Canvas::ActiveCanvases()) {
        if (!canvas->IsRootCanvas()) continue;
        SizeRootCanvas(*canvas);
        if (RectTransform* rect = canvas->GetSceneObject()->GetRectTransform()) LayoutNode(*rect, s);
    }
    --s.depth;
    if (++s.passes % 600 == 0) Sweep(s);
    NotifyResized(s);
}

void CanvasSystem::LayoutSubtree(RectTransform& rect) {
    LayoutState& s = State();
    ++s.depth;
    // Sizing the subtree's own canvas first keeps a rebuild right after a resize honest.
    if (auto* canvas = rect.GetSceneObject()->GetComponent<Canvas>(); canvas && canvas->IsRootCanvas())
        SizeRootCanvas(*canvas);
    LayoutNode(rect, s);
    --s.depth;
    NotifyResized(s);
}

std::vector<UiDrawItem> CanvasSystem::BuildDrawList() {
    std::vector<Canvas*> layers;
    for (Canvas* c : Canvas::ActiveCanvases())
        if (c->IsSortingLayer()) layers.push_back(c);
    // World-space canvases first (over the 3D scene, the farthest first), then the overlays by order.
    const Camera* camera = Camera::Main();
    const auto inWorld = [](const Canvas* c) { return c->GetRootCanvas()->GetRenderMode() == RenderMode::WorldSpace; };
    const auto distance = [camera](const Canvas* c) {
        return camera ? Vector3::Distance(camera->GetTransform()->GetPosition(), c->GetTransform()->GetPosition()) : 0.0f;
    };
    std::stable_sort(layers.begin(), layers.end(), [&](const Canvas* a, const Canvas* b) {
        const bool wa = inWorld(a), wb = inWorld(b);
        if (wa != wb) return wa;
        if (wa && distance(a) != distance(b)) return distance(a) > distance(b);
        return a->GetSortingOrder() < b->GetSortingOrder();
    });
    std::vector<UiDrawItem> out;
    for (Canvas* c : layers) {
        VisitState st = c->IsRootCanvas() ? VisitState{} : InheritedState(*c);
        st.canvasScale = c->GetScaleFactor();
        if (inWorld(c)) {
            if (!camera) continue;
            st.camera = camera;
        }
        if (auto* raycaster = c->GetComponent<CanvasRaycaster>()) st.raycastable = raycaster->IsEnabled();
        const Transform* parent = c->GetSceneObject()->GetTransform()->GetParent();
        Visit(*c->GetSceneObject(), st, parent ? parent->LocalToWorldMatrix() : Matrix4x4::Identity(), out);
    }
    return out;
}

Graphic* CanvasSystem::RaycastTop(Vector2 point) {
    const std::vector<UiDrawItem> items = BuildDrawList();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->raycastable || !it->blocksRaycasts || !it->graphic->IsRaycastTarget()) continue;
        if (it->clipped && !it->clip.Contains(point)) continue;
        // Hits match what is drawn: the upright bounds on the screen.
        if (it->screen.Contains(point)) return it->graphic;
    }
    return nullptr;
}

// ---- the system ----

CanvasSystem::~CanvasSystem() = default;

void CanvasSystem::OnAttach(Runtime& runtime) {
    m_runtime = &runtime;
    EnsureDrawer();
}

void CanvasSystem::EnsureDrawer() {
    if (m_drawer != 0 || !m_runtime) return;
    m_renderer = m_runtime->GetSystem<RendererBase>();
    if (!m_renderer) return;
    m_drawer = m_renderer->AddOverlayDrawer([this](Overlay2D& overlay) { Draw(overlay); });
}

void CanvasSystem::OnAfterLateUpdate() {
    EnsureDrawer();
    UpdateLayout();
}

void CanvasSystem::OnShutdown() {
    if (m_renderer && m_drawer != 0) m_renderer->RemoveOverlayDrawer(m_drawer);
    m_renderer = nullptr;
    m_drawer = 0;
}

void CanvasSystem::UpdateLayout() { LayoutAllOnce(); }

void CanvasSystem::Draw(Overlay2D& overlay) {
    UpdateLayout();
    for (const UiDrawItem& item : BuildDrawList()) {
        if (item.clipped) overlay.PushClip(item.clip);
        item.graphic->Draw(overlay, GraphicDrawContext{item.screen, item.alpha, item.scale});
        if (item.clipped) overlay.PopClip();
    }
}

void AddUiSystems(Runtime& runtime) {
    if (!runtime.GetSystem<CanvasSystem>()) runtime.AddSystem<CanvasSystem>();
    if (!runtime.GetSystem<EventSystem>()) runtime.AddSystem<EventSystem>();
}

}  // namespace engine
