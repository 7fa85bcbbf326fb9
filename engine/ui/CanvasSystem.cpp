/*
 * Lays out the canvases, flattens them into a draw list, and draws and hit-tests from that list. A
 * layout pass sizes the root canvases, walks the rectangles from the top down, and reports size
 * changes once the outermost pass is over. The list is built layer by layer in paint order, with
 * opacity, clip and matrices carried down; hit tests read it backwards. Change epochs and screen
 * facts kept from the last run decide whether layout, list and recorded quads can be reused. This
 * state is static and unlocked, so all of it belongs on one thread.
 */
#include "engine/ui/CanvasSystem.h"

// Sections: node state, frame caches, layout, draw list, drawing and hits, the system.

#include <algorithm>
#include <cmath>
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
#include "engine/ui/StencilMask.h"
#include "engine/ui/UiNodes.h"

namespace engine {
namespace {

// ---- node state ----

// What the layout pass last wrote or saw for one rectangle. Keyed by handle: handles of
// destroyed objects never come back, so stale entries are only swept, never confused.
struct NodeState {
    // Both positions as the last sync left them; comparing against them shows which one was
    // written since.
    Vector3 lastLocal;
    Vector2 lastAnchored;
    Vector2 size;
    // These flags stay false until the first visit, so a new rectangle is not taken for one that
    // moved or changed size.
    bool synced = false;
    bool sized = false;
};

// What the screen looked like to a pass: a change resizes root canvases.
struct ScreenFacts {
    // No real screen is -1 wide, so the first pass finds a difference and runs.
    int width = -1, height = -1;
    float dpi = 0.0f;
    Rect safeArea;
    static ScreenFacts Now() {
        return {Screen::Width(), Screen::Height(), Screen::Dpi(), Screen::SafeArea()};
    }
    bool operator==(const ScreenFacts&) const = default;
};

struct LayoutState {
    std::unordered_map<std::uint64_t, NodeState> nodes;
    // Held as refs, since a rectangle may be destroyed between being noted and being reported.
    std::vector<Ref<RectTransform>> resized;
    int passes = 0;
    // Above 0 while a pass runs; a pass started inside another leaves the notifications to the
    // outer one.
    int depth = 0;
    std::uint64_t laidOutAt = 0;  // ChangeEpoch::Any() after the last whole pass
    ScreenFacts screen;
};

// ---- frame caches ----

// The draw list and the quads last drawn from it, with the epochs they were made at.
struct DrawCache {
    std::vector<UiDrawItem> list;
    bool listValid = false;
    std::uint64_t listAny = 0, listEpoch = 0;
    ScreenFacts listScreen;
    // A list with such a canvas is not reused, because its screen bounds depend on the camera as
    // well.
    bool hasWorldSpace = false;

    Overlay2D::Recording recording;
    std::vector<std::pair<std::size_t, std::size_t>> ranges;  // per list item: first vertex, count
    bool recorded = false;
    std::uint64_t recordedAny = 0, recordedList = 0, recordedDraw = 0;
};

DrawCache& Cache() {
    static DrawCache cache;
    return cache;
}

bool ListCurrent(const DrawCache& c) {
    return c.listValid && !c.hasWorldSpace && c.listAny == ChangeEpoch::Any() &&
           c.listEpoch == UiBehaviour::ListEpoch() && c.listScreen == ScreenFacts::Now();
}

LayoutState& State() {
    static LayoutState state;
    return state;
}

void Sweep(LayoutState& s) {
    // Splits the key into its two 32-bit halves, low half first: 0x0000000300000007 becomes {7,
    // 3}. Entries whose handle no longer resolves are dropped.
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
    // Code may write the local position or the anchored one, so one of them has to yield. If only
    // the local x or y differs from the last sync, the anchored position follows: with reference
    // (100, 50) and local (130, 60) it becomes (30, 10). In other cases, the first visit included,
    // the anchored position decides.
    const bool movedByTransform =
        n.synced && (local.x != n.lastLocal.x || local.y != n.lastLocal.y) && anchored == n.lastAnchored;
    if (movedByTransform) {
        rect.SetAnchoredPosition(Vector2(local.x - reference.x, local.y - reference.y));
    } else {
        // Anchoring covers x and y only, so z stays as the transform has it.
        const Vector3 wanted(reference.x + anchored.x, reference.y + anchored.y, local.z);
        if (!(wanted == local)) rect.SetLocalPosition(wanted);
    }
    // Read back after the writes, so the next comparison is against what the setters stored.
    n.lastLocal = rect.GetLocalPosition();
    n.lastAnchored = rect.GetAnchoredPosition();
    n.synced = true;
}

// The first measurement only sets the baseline; from then on a different size is queued for
// NotifyResized.
void TrackSize(RectTransform& rect, NodeState& n, LayoutState& s) {
    const Vector2 size = rect.GetRect().Size();
    if (n.sized && !(size == n.size)) s.resized.emplace_back(&rect);
    n.size = size;
    n.sized = true;
}

void LayoutNode(RectTransform& rect, LayoutState& s) {
    // The order matters. Fitters run before the group, so children are arranged within the fitted
    // size; each child is positioned before its own subtree is laid out; the size is compared
    // last, once everything below has had its turn.
    const UiNode& node = UiNodeOf(*rect.GetSceneObject());
    for (ContentSizeFitter* f : node.fitters)
        if (f->IsEnabled()) f->Fit();
    for (LayoutGroup* g : node.layoutGroups) {
        if (!g->IsEnabled()) continue;
        g->Arrange();
        // The first enabled group alone places the children; another would arrange the same ones
        // again.
        break;
    }
    for (Transform* child : rect.GetChildren()) {
        // Skipped children keep their node state and are synced when a pass next finds them
        // active.
        if (!child->IsRect() || !child->GetSceneObject()->IsActiveInHierarchy()) continue;
        auto* childRect = static_cast<RectTransform*>(child);
        SyncPosition(*childRect, s.nodes[childRect->GetHandle().Key()]);
        LayoutNode(*childRect, s);
    }
    TrackSize(rect, s.nodes[rect.GetHandle().Key()], s);
}

void NotifyResized(LayoutState& s) {
    // A nested pass leaves the list to grow, and the outermost one reports it.
    if (s.depth > 0) return;
    // Handlers may resize again; those changes are reported by the next pass.
    std::vector<Ref<RectTransform>> resized;
    // Emptied before any handler runs, so a handler that starts layout appends to a fresh list and
    // not to the one being looped over.
    resized.swap(s.resized);
    for (const Ref<RectTransform>& ref : resized) {
        RectTransform* rect = ref.Get();
        if (!rect) continue;
        // As refs: a handler may destroy its neighbours on the object.
        std::vector<Ref<Behaviour>> receivers;
        for (Behaviour* b : rect->GetSceneObject()->GetComponents<Behaviour>()) receivers.emplace_back(b);
        for (const Ref<Behaviour>& receiver : receivers) {
            Behaviour* b = receiver.Get();
            // An earlier handler may have disabled this one, so its state is tested right before
            // the call.
            if (b && !b->IsDestroyed() && b->IsActiveAndEnabled())
                CallGameCode(typeid(*b), "OnRectSizeChanged", [b] { b->OnRectSizeChanged(); });
        }
    }
}

// ---- draw list ----

struct VisitState {
    // Passed by value down the tree, so what one subtree applies does not reach its siblings.
    float alpha = 1.0f;
    bool blocks = true;
    // Tells no clip from an empty clip: while false, the rectangle in clip has no meaning.
    bool clipped = false;
    Rect clip;
    float canvasScale = 1.0f;
    const Camera* camera = nullptr;  // world-space canvases: projected through it
    bool raycastable = true;
};

// Rectangles that do not meet give a zero size, not a negative one: spans 0 to 10 and 20 to 30
// give x0 = 20 and x1 = 10, and the last max lifts the right edge back to 20.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.XMin(), b.XMin()), y0 = std::max(a.YMin(), b.YMin());
    const float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// A group that ignores its parents first resets what was carried down: with 0.5 coming in and an
// own alpha of 0.8 the result is 0.8, where an ordinary group would give 0.4.
void ApplyGroups(const UiNode& node, VisitState& st) {
    for (CanvasGroup* g : node.groups) {
        if (!g->IsEnabled()) continue;
        if (g->GetIgnoreParentGroups()) {
            st.alpha = 1.0f;
            st.blocks = true;
        }
        st.alpha *= g->GetAlpha();
        st.blocks = st.blocks && g->GetBlocksRaycasts();
    }
}

void ClipTo(const Rect& bounds, VisitState& st) {
    st.clip = st.clipped ? Intersect(st.clip, bounds) : bounds;
    st.clipped = true;
}

void ApplyMask(const UiNode& node, const Rect& bounds, VisitState& st) {
    // One enabled mask is enough, since another on the same object would clip to the same bounds.
    for (RectMask* m : node.rectMasks) {
        if (!m->IsEnabled()) continue;
        ClipTo(bounds, st);
        return;
    }
}

// The enabled stencil mask of the object and the graphic that gives its shape, if any.
Graphic* MaskShape(const UiNode& node, const StencilMask** mask) {
    // On a null return *mask is left as it was, so callers may read it only when they got a shape.
    // An enabled mask without an enabled graphic has no shape and masks nothing.
    for (StencilMask* m : node.stencilMasks) {
        if (!m->IsEnabled()) continue;
        for (Graphic* g : node.graphics) {
            if (!g->IsEnabled()) continue;
            *mask = m;
            return g;
        }
    }
    return nullptr;
}

// Such a canvas gets its own walk from BuildDrawList; visiting it under its parent as well would
// list its graphics twice.
bool StartsOwnLayer(const SceneObject& o) {
    for (Canvas* c : UiNodeOf(o).canvases)
        if (c->IsEnabled() && c->GetOverrideSorting()) return true;
    return false;
}

// Screen bounds of the rectangle's corners under a local-to-world matrix (and the camera of a
// world-space canvas; empty when a corner is behind it).
Rect Bounds(const Matrix4x4& toWorld, const Rect& r, const Camera* camera) {
    Vector3 corners[4] = {toWorld.MultiplyPoint3x4(Vector3(r.x, r.y, 0.0f)),
                          toWorld.MultiplyPoint3x4(Vector3(r.x, r.y + r.height, 0.0f)),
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

// Where a rectangle lands on the screen: its bounds, and for a turned one the upright
// rectangle about its pivot and the turn.
struct Placement {
    Rect screen, bounds;
    Vector2 pivot;
    float rotation = 0.0f;
};

Placement Place(const Matrix4x4& toWorld, const Rect& local, const Camera* camera) {
    Placement p;
    p.bounds = Bounds(toWorld, local, camera);
    p.screen = p.bounds;
    // Through a camera only the upright bounds are used, with no rotation.
    if (camera) return p;
    const float ax = toWorld(0, 0), ay = toWorld(1, 0);  // the rectangle's x axis on the screen
    if (ay == 0.0f && ax >= 0.0f) return p;
    // The direction of the x axis gives the turn: (0, 1) is 90 degrees. Angles below the threshold
    // count as upright, which spares the item a rotation when drawn.
    const float angle = std::atan2(ay, ax) * Mathf::Rad2Deg;
    if (std::fabs(angle) < 1e-3f) return p;
    const Vector3 pivot = toWorld.MultiplyPoint3x4(Vector3(0.0f, 0.0f, 0.0f));
    // The length of each axis is its scale with the turn taken out: an x axis of (0, 0.5) gives sx
    // = 0.5.
    const float sx = std::sqrt(ax * ax + ay * ay);
    const float sy = std::sqrt(toWorld(0, 1) * toWorld(0, 1) + toWorld(1, 1) * toWorld(1, 1));
    p.pivot = Vector2(pivot.x, pivot.y);
    p.rotation = angle;
    // Local coordinates are measured from the pivot, so they are scaled and then shifted to its
    // screen position. With width 100, a centred pivot at 300 and sx = 2, local x is -50 and the
    // result starts at 200 and is 200 wide.
    p.screen = Rect(pivot.x + local.x * sx, pivot.y + local.y * sy, local.width * sx, local.height * sy);
    return p;
}

// The rectangle in its own space from its parent's size (what RectTransform::GetRect works
// out by climbing to the root; carried down here instead).
Rect LocalRect(const RectTransform& rect, Vector2 parentSize) {
    // Anchors that span part of the parent add that share to the size delta: parent width 400,
    // anchors 0.25 to 0.75 and delta 20 give 220, and a centred pivot puts x at -110.
    const Vector2 span = rect.GetAnchorMax() - rect.GetAnchorMin();
    const Vector2 size(parentSize.x * span.x + rect.GetSizeDelta().x,
                       parentSize.y * span.y + rect.GetSizeDelta().y);
    const Vector2 pivot = rect.GetPivot();
    return Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
}

UiDrawItem Item(UiDrawKind kind, Graphic* g, const Placement& p, float scale, const VisitState& st,
                bool inverted = false) {
    UiDrawItem item;
    item.inverted = inverted;
    item.kind = kind;
    item.graphic = g;
    item.screen = p.screen;
    item.bounds = p.bounds;
    item.rotation = p.rotation;
    item.pivot = p.pivot;
    item.alpha = st.alpha;
    item.scale = scale;
    item.clipped = st.clipped;
    item.clip = st.clip;
    item.blocksRaycasts = st.blocks;
    item.raycastable = st.raycastable;
    return item;
}

// parentToWorld: the parent's local-to-world matrix, carried down instead of walked up.
void Visit(const SceneObject& o, VisitState st, const Matrix4x4& parentToWorld, Vector2 parentSize,
           std::vector<UiDrawItem>& out) {
    const RectTransform* rect = o.GetRectTransform();
    // Returning here leaves out the whole subtree, not just this object.
    if (!rect || !o.IsActiveInHierarchy()) return;
    const UiNode& node = UiNodeOf(o);
    ApplyGroups(node, st);
    const Matrix4x4 toWorld = parentToWorld * Matrix4x4::TRS(rect->GetLocalPosition(),
                                                             rect->GetLocalRotation(), rect->GetLocalScale());
    const Rect local = LocalRect(*rect, parentSize);
    const Placement place = Place(toWorld, local, st.camera);
    // Pixels per local unit: 50 units shown 100 pixels wide give 2. Height stands in for a zero
    // width, and the canvas scale for a rectangle with neither, so nothing is divided by zero.
    const float scale = local.width != 0.0f    ? place.screen.width / local.width
                        : local.height != 0.0f ? place.screen.height / local.height
                                               : st.canvasScale;
    const StencilMask* mask = nullptr;
    Graphic* shape = MaskShape(node, &mask);
    for (Graphic* g : node.graphics) {
        // The graphic that shapes the mask counts as content only when the mask shows it. If g
        // equals shape, MaskShape found one, so mask is not null here.
        if (!g->IsEnabled() || (g == shape && !mask->GetShowMaskGraphic())) continue;
        out.push_back(Item(UiDrawKind::Graphic, g, place, scale, st));
    }
    // Applied after the object's own graphics are listed, so a rectangle mask clips the children
    // and not those graphics.
    ApplyMask(node, place.bounds, st);
    const bool inverted = shape && mask->GetInverted();
    if (shape) out.push_back(Item(UiDrawKind::MaskBegin, shape, place, scale, st, inverted));
    // The children get a copy, so that MaskEnd below carries the same clip as MaskBegin.
    VisitState inner = st;
    // Hits and culling below stay inside a mask; outside an inverted one they go anywhere.
    if (shape && !inverted) ClipTo(place.bounds, inner);
    for (Transform* child : rect->GetChildren()) {
        const SceneObject& c = *child->GetSceneObject();
        if (StartsOwnLayer(c)) continue;
        Visit(c, inner, toWorld, local.Size(), out);
    }
    if (shape) out.push_back(Item(UiDrawKind::MaskEnd, shape, place, scale, st, inverted));
}

// Groups, masks and scale of a nested layer come from the objects above it.
VisitState InheritedState(const Canvas& canvas) {
    VisitState st;
    st.canvasScale = canvas.GetScaleFactor();
    const SceneObject* object = canvas.GetSceneObject();
    std::vector<const SceneObject*> chain;
    // Gathered upwards but applied from the root down, since a group that ignores its parents must
    // reset only what lies above it.
    for (const SceneObject* o = object->GetParentObject(); o; o = o->GetParentObject()) chain.push_back(o);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const UiNode& node = UiNodeOf(**it);
        ApplyGroups(node, st);
        if (const RectTransform* r = (*it)->GetRectTransform()) {
            const Rect bounds = RectLayout::ScreenRect(*r);
            ApplyMask(node, bounds, st);
            const StencilMask* mask = nullptr;
            // A stencil mask above a nested layer adds only its bounding rectangle, as its begin
            // and end items belong to the other layer's walk. An inverted one adds nothing,
            // because content may show anywhere outside its shape.
            if (MaskShape(node, &mask) && !mask->GetInverted()) ClipTo(bounds, st);
        }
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
    // Stored and then read back, because SetScaleFactor turns anything not above 0 into 1 and the
    // division below relies on that.
    canvas.SetScaleFactor(factor);
    factor = canvas.GetScaleFactor();
    // A 1920 by 1080 screen at factor 2 gives 960 by 540 canvas units, which the local scale
    // brings back to full pixels.
    const Vector2 size = screen / factor;
    // With both anchors equal, the size delta is the size itself; spread anchors would add a share
    // of the parent's.
    if (!(rect->GetAnchorMin() == rect->GetAnchorMax())) rect->SetAnchorMax(rect->GetAnchorMin());
    if (!(rect->GetPivot() == Vector2(0.5f, 0.5f))) rect->SetPivot(Vector2(0.5f, 0.5f));
    if (!(rect->GetSizeDelta() == size)) rect->SetSizeDelta(size);
    const Vector3 centre(screen.x * 0.5f, screen.y * 0.5f, 0.0f);
    Vector3 scale(factor, factor, 1.0f);
    if (Transform* parent = rect->GetParent()) {
        // Divides the parent's scale out: under a parent scaled by 2, factor 1 needs a local scale
        // of 0.5. If an axis of the parent is zero, that is impossible and the plain factor stays.
        const Vector3 p = parent->GetLossyScale();
        if (p.x != 0.0f && p.y != 0.0f && p.z != 0.0f)
            scale = Vector3(factor / p.x, factor / p.y, 1.0f / p.z);
        if (!(rect->GetPosition() == centre)) rect->SetPosition(centre);
        if (!(rect->GetRotation() == Quaternion::Identity())) rect->SetRotation(Quaternion::Identity());
    } else {
        if (!(rect->GetLocalPosition() == centre)) rect->SetLocalPosition(centre);
        if (!(rect->GetLocalRotation() == Quaternion::Identity()))
            rect->SetLocalRotation(Quaternion::Identity());
    }
    if (!(rect->GetLocalScale() == scale)) rect->SetLocalScale(scale);
}

void CanvasSystem::LayoutAllOnce() {
    LayoutState& s = State();
    // Nothing moved, resized, appeared or changed since the last whole pass: it would
    // write nothing.
    const ScreenFacts screen = ScreenFacts::Now();
    if (s.depth == 0 && s.laidOutAt == ChangeEpoch::Any() && s.screen == screen && s.resized.empty()) return;
    ++s.depth;
    for (Canvas* canvas : Canvas::ActiveCanvases()) {
        // Nested canvases are reached through the children of their root.
        if (!canvas->IsRootCanvas()) continue;
        SizeRootCanvas(*canvas);
        if (RectTransform* rect = canvas->GetSceneObject()->GetRectTransform()) LayoutNode(*rect, s);
    }
    --s.depth;
    if (s.depth == 0) {
        // Read after the pass, so the pass's own writes do not count as news. Handlers run later,
        // in NotifyResized, so a change they make calls for another pass.
        s.laidOutAt = ChangeEpoch::Any();
        s.screen = screen;
    }
    // Entries of destroyed objects would otherwise pile up; every 600th pass clears them.
    if (++s.passes % 600 == 0) Sweep(s);
    NotifyResized(s);
}

// Leaves laidOutAt alone, because one finished subtree says nothing about the rest of the
// canvases.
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
    const auto inWorld = [](const Canvas* c) {
        return c->GetRootCanvas()->GetRenderMode() == RenderMode::WorldSpace;
    };
    const auto distance = [camera](const Canvas* c) {
        return camera ? Vector3::Distance(camera->GetTransform()->GetPosition(),
                                          c->GetTransform()->GetPosition())
                      : 0.0f;
    };
    // Later layers paint over earlier ones: a world-space canvas 30 away comes before one 10 away,
    // and equal distances fall back to the sorting order. The sort is stable, so orders 5, 0, 5
    // become 0, 5, 5 with the two fives still in the order they were enabled.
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
            // Without a main camera a world-space canvas cannot be projected, so it is left out.
            if (!camera) continue;
            st.camera = camera;
        }
        if (CanvasRaycaster* raycaster = UiNodeOf(*c->GetSceneObject()).raycaster)
            st.raycastable = raycaster->IsEnabled();
        const RectTransform* rect = c->GetSceneObject()->GetRectTransform();
        // The walk starts from the parent's matrix and size; below that, Visit carries both down
        // itself.
        const Transform* parent = c->GetSceneObject()->GetTransform()->GetParent();
        Visit(*c->GetSceneObject(), st, parent ? parent->LocalToWorldMatrix() : Matrix4x4::Identity(),
              rect ? rect->GetParentSize() : Vector2::Zero(), out);
    }
    return out;
}

// Returns a reference into the shared cache, so a later call that rebuilds the list replaces what
// the caller is reading.
const std::vector<UiDrawItem>& CanvasSystem::DrawList() {
    DrawCache& c = Cache();
    if (ListCurrent(c)) return c.list;
    c.list = BuildDrawList();
    c.hasWorldSpace = false;
    for (Canvas* canvas : Canvas::ActiveCanvases())
        if (canvas->GetRootCanvas()->GetRenderMode() == RenderMode::WorldSpace) c.hasWorldSpace = true;
    c.listValid = true;
    c.listAny = ChangeEpoch::Any();
    c.listEpoch = UiBehaviour::ListEpoch();
    c.listScreen = ScreenFacts::Now();
    return c.list;
}

bool UiDrawItem::Covers(Vector2 point) const {
    if (rotation == 0.0f) return screen.Contains(point);
    // Turn the point back about the pivot and test the upright rectangle.
    const float rad = -rotation * Mathf::Deg2Rad, cs = std::cos(rad), sn = std::sin(rad);
    const Vector2 d = point - pivot;
    // For a turn of 90 degrees about (0, 0), cs is 0 and sn is -1, so the point (0, 10) goes back
    // to (10, 0).
    return screen.Contains(Vector2(pivot.x + d.x * cs - d.y * sn, pivot.y + d.x * sn + d.y * cs));
}

Graphic* CanvasSystem::RaycastTop(Vector2 point) {
    const std::vector<UiDrawItem>& items = DrawList();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        // Mask items cannot be hit themselves; graphics inside an ordinary mask already carry its
        // bounds in their clip.
        if (it->kind != UiDrawKind::Graphic) continue;
        if (!it->raycastable || !it->blocksRaycasts || !it->graphic->IsRaycastTarget()) continue;
        if (it->clipped && !it->clip.Contains(point)) continue;
        // Hits match what is drawn: the rectangle, turned as it is drawn.
        if (it->Covers(point)) return it->graphic;
    }
    return nullptr;
}

// ---- the system ----

CanvasSystem::~CanvasSystem() = default;

void CanvasSystem::OnAttach(Runtime& runtime) {
    m_runtime = &runtime;
    EnsureDrawer();
}

// The renderer may not exist yet when the system is attached, so this is tried again after each
// late update until a nonzero id shows that the drawer is registered.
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
    // The drawer captures this, so it has to be removed before the system goes away.
    if (m_renderer && m_drawer != 0) m_renderer->RemoveOverlayDrawer(m_drawer);
    m_renderer = nullptr;
    m_drawer = 0;
}

void CanvasSystem::UpdateLayout() {
    LayoutAllOnce();
}

namespace {

void DrawItem(Overlay2D& overlay, const UiDrawItem& item) {
    // The clip goes on before the rotation and comes off after it. Each push needs its pop under
    // the same condition, or the state would carry over into the items that follow.
    if (item.clipped) overlay.PushClip(item.clip);
    // An inverted mask's region is the whole screen (under the clip), never turned.
    const Rect screen(0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    if (item.kind == UiDrawKind::MaskBegin && item.inverted) overlay.BeginInvertedMaskShape(screen);
    if (item.kind == UiDrawKind::MaskEnd && item.inverted) overlay.EndInvertedMask(screen);
    if (item.rotation != 0.0f) overlay.PushRotation(item.pivot, item.rotation);
    const GraphicDrawContext context{item.screen, item.alpha, item.scale};
    switch (item.kind) {
        case UiDrawKind::Graphic:
            item.graphic->Draw(overlay, context);
            break;
        case UiDrawKind::MaskBegin:
            if (!item.inverted) overlay.BeginMaskShape();
            // Drawn with alpha 1 in place of the item's own, which keeps group fading out of the
            // mask's shape.
            item.graphic->Draw(overlay, GraphicDrawContext{item.screen, 1.0f, item.scale});
            overlay.EndMaskShape();
            break;
        case UiDrawKind::MaskEnd:
            // The inverted end was dealt with above, outside the rotation; this break leaves only
            // the switch, so the pops below still run.
            if (item.inverted) break;
            overlay.BeginMaskErase();
            item.graphic->Draw(overlay, GraphicDrawContext{item.screen, 1.0f, item.scale});
            overlay.EndMask();
            break;
    }
    if (item.rotation != 0.0f) overlay.PopRotation();
    if (item.clipped) overlay.PopClip();
}

// Draws again only the graphics whose picture changed, into their places in the recording;
// false when that cannot be done (anything may have changed, a mask's shape changed, or a
// graphic now makes a different number of quads).
bool PatchRecording(Overlay2D& overlay, DrawCache& c) {
    // Ranges and list items are paired by index, so differing lengths rule out patching.
    if (UiBehaviour::RedrawsAll() || c.ranges.size() != c.list.size()) return false;
    const auto& changed = UiBehaviour::Redraws();
    for (std::size_t i = 0; i < c.list.size(); ++i) {
        const UiDrawItem& item = c.list[i];
        if (std::find(changed.begin(), changed.end(), item.graphic) == changed.end()) continue;
        if (item.kind != UiDrawKind::Graphic) return false;
        // The end of the overlay's buffer serves as scratch space: the graphic is drawn there,
        // copied over its recorded vertices if the count is equal, then cut off again. With 24
        // recorded, 24 new vertices replace them in place, while 30 would run into the next
        // item's.
        const std::size_t mark = overlay.Vertices().size();
        DrawItem(overlay, item);
        const std::size_t count = overlay.Vertices().size() - mark;
        const auto [first, recorded] = c.ranges[i];
        if (count == recorded)
            std::copy_n(overlay.Vertices().begin() + static_cast<std::ptrdiff_t>(mark), count,
                        c.recording.vertices.begin() + static_cast<std::ptrdiff_t>(first));
        // Done before the failure return as well, or the trial vertices would stay in the overlay
        // beside the full redraw.
        overlay.Truncate(mark);
        // Items patched earlier in the loop stay changed in the recording; the caller then draws
        // everything and replaces or drops it.
        if (count != recorded) return false;
    }
    return true;
}

}  // namespace

void CanvasSystem::Draw(Overlay2D& overlay) {
    // Catches changes made since the late update; if there are none, the pass returns early.
    UpdateLayout();
    const std::vector<UiDrawItem>& items = DrawList();
    DrawCache& c = Cache();
    // The same list as last frame: queue the same quads again, with the graphics whose
    // picture alone changed drawn anew in their places.
    if (c.recorded && ListCurrent(c) && c.recordedAny == c.listAny && c.recordedList == c.listEpoch &&
        (c.recordedDraw == UiBehaviour::DrawEpoch() || PatchRecording(overlay, c)) &&
        overlay.Replay(c.recording)) {
        // The recording now includes the patched graphics, so it counts as current for this draw
        // epoch.
        c.recordedDraw = UiBehaviour::DrawEpoch();
        UiBehaviour::ClearRedraws();
        return;
    }
    const std::size_t mark = overlay.Vertices().size();
    c.ranges.clear();
    c.ranges.reserve(items.size());
    for (const UiDrawItem& item : items) {
        const std::size_t before = overlay.Vertices().size();
        DrawItem(overlay, item);
        // Stored relative to mark, as the overlay may already hold vertices from elsewhere: with
        // mark 100, an item filling 140 to 164 is kept as (40, 24).
        c.ranges.emplace_back(before - mark, overlay.Vertices().size() - before);
    }
    UiBehaviour::ClearRedraws();
    // Checked again, since drawing may itself have changed something. A list with world-space
    // canvases is not current either, so those are drawn afresh every time.
    if (ListCurrent(c)) {
        overlay.RecordSince(mark, c.recording);
        c.recorded = true;
        c.recordedAny = c.listAny;
        c.recordedList = c.listEpoch;
        c.recordedDraw = UiBehaviour::DrawEpoch();
    } else {
        c.recorded = false;
    }
}

// Adds only what is absent, so a repeated call does not register a system twice.
void AddUiSystems(Runtime& runtime) {
    if (!runtime.GetSystem<CanvasSystem>()) runtime.AddSystem<CanvasSystem>();
    if (!runtime.GetSystem<EventSystem>()) runtime.AddSystem<EventSystem>();
}

}  // namespace engine
