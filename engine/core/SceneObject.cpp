/*
 * Checks requests on a scene object and passes the valid ones to the current Runtime, which owns
 * the objects and runs their callbacks. Creation settles the scene and parent before
 * Runtime::NewObject links the object in, and added components go on to Runtime::Attach. Activity
 * changes store the object's own flag first, then let the Runtime recompute the subtree from it.
 * Refused requests leave the object as it was, and many of them log a line.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"

namespace engine {

SceneObject::SceneObject(std::string name, Scene& scene) : Object(std::move(name)), m_scene(&scene) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string name, Transform* parent, TransformKind kind) {
    Runtime* r = Runtime::Current();
    if (!r) {
        LogError("SceneObject::Create(\"{}\") needs a running Runtime", name);
        return nullptr;
    }
    if (parent && (!parent->GetSceneObject() || parent->GetSceneObject()->IsDestroyed())) {
        LogError("SceneObject::Create(\"{}\"): the parent is destroyed; created as a root instead", name);
        parent = nullptr;
    }
    // A child shares its parent's scene, so a hierarchy does not span two scenes. Asking for the
    // default scene may create one when none is active.
    Scene& scene = parent ? *parent->GetSceneObject()->GetScene() : r->SceneForNewObject();
    return r->NewObject(std::move(name), scene, parent, kind);
}

SceneObject* SceneObject::CreateIn(Scene& scene, std::string name, TransformKind kind) {
    Runtime* r = Runtime::Current();
    if (!r) {
        LogError("SceneObject::CreateIn(\"{}\") needs a running Runtime", name);
        return nullptr;
    }
    if (!scene.IsLoaded()) {
        LogError("SceneObject::CreateIn(\"{}\"): scene \"{}\" is not loaded", name, scene.GetName());
        return nullptr;
    }
    return r->NewObject(std::move(name), scene, nullptr, kind);
}

RectTransform* SceneObject::GetRectTransform() const {
    return dynamic_cast<RectTransform*>(m_transform);
}

RectTransform* SceneObject::UseRectTransform() {
    if (auto* rect = GetRectTransform()) return rect;
    if (m_destroyed) return nullptr;
    auto rect = std::make_unique<RectTransform>();
    Transform* old = m_transform;
    // The new transform takes over links, local values and lifecycle flags by hand, without
    // passing through Attach, so the swap triggers no callbacks. Without the copied flags, a later
    // Reconcile would treat it as never created.
    rect->m_sceneObject = this;
    rect->m_parent = old->m_parent;
    rect->m_children = std::move(old->m_children);
    old->m_children.Clear();
    rect->m_localPosition = old->m_localPosition;
    rect->m_localRotation = old->m_localRotation;
    rect->m_localScale = old->m_localScale;
    rect->m_createRan = old->m_createRan;
    rect->m_enableDelivered = old->m_enableDelivered;
    // A transform waiting for its batch hands its place in the batch to the new one.
    Runtime* runtime = Runtime::Current();
    if (old->m_batchPending && runtime && runtime->InBatch()) runtime->JoinBatch(*rect);
    rect->m_order = old->m_order;
    // The children still point at the old transform, which is deleted below.
    for (Transform* child : rect->m_children) child->m_parent = rect.get();
    old->Siblings().Replace(old, rect.get());
    m_transform = rect.get();
    RectTransform* result = rect.get();
    // Slot 0 holds the transform because NewObject attaches it first. This assignment deletes the
    // old one, so everything that reads it must come before.
    m_components[0] = std::move(rect);
    return result;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        LogError("SetLayer({}) refused on \"{}\": layers are 0..31", layer, GetName());
        return;
    }
    m_layer = layer;
}

void SceneObject::SetActive(bool active) {
    if (m_activeSelf == active || m_destroyed) return;
    m_activeSelf = active;
    ChangeEpoch::Changed();
    // Under an inactive parent only the stored flag changes: the hierarchy state stays false and
    // no callbacks run until the parent is switched on.
    if (Runtime* r = Runtime::Current()) r->RefreshActivity(*this);
}

void SceneObject::PersistAcrossScenes() {
    Runtime* r = Runtime::Current();
    if (!r || m_destroyed) return;
    // A child belongs to its root's scene: keeping it would carry its whole level along.
    if (m_transform->GetParent()) {
        LogWarning("PersistAcrossScenes ignored for \"{}\": only root objects are kept across scenes",
                   GetName());
        return;
    }
    Scene& persistent = r->GetPersistentScene();
    if (m_scene == &persistent) return;
    // The order matters: RemoveRoot needs the old m_scene to find the list, MoveToScene then
    // overwrites it, and the root finally goes to the end of the persistent list.
    r->RemoveRoot(*m_transform);
    r->MoveToScene(*this, persistent);
    persistent.m_roots.PushBack(m_transform);
}

// Owns the component from the start, so a refused one is deleted on return and the caller must not
// keep a raw pointer to it.
Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    if (m_destroyed) {
        LogError("AddComponent refused: \"{}\" is destroyed", GetName());
        return nullptr;
    }
    if (dynamic_cast<Transform*>(component.get())) {
        LogError("AddComponent refused: \"{}\" already has a transform", GetName());
        return nullptr;
    }
    if (component->m_sceneObject) {
        LogError("AddComponent refused: the component already belongs to \"{}\"", component->GetName());
        return nullptr;
    }
    Runtime* r = Runtime::Current();
    if (!r) return nullptr;
    return r->Attach(*this, std::move(component));
}

std::vector<Component*> SceneObject::GetAllComponents() const {
    std::vector<Component*> out;
    out.reserve(m_components.size());
    for (const auto& c : m_components) out.push_back(c.get());
    return out;
}

SceneObject* SceneObject::GetParentObject() const {
    // The transform is still null while NewObject is building the object.
    Transform* p = m_transform ? m_transform->GetParent() : nullptr;
    return p ? p->GetSceneObject() : nullptr;
}

}  // namespace engine
