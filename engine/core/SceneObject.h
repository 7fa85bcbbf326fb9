#pragma once

// A named thing in a scene: layer, active flag, a Transform (or RectTransform) and ordered
// components.
//   creation       Create / CreateIn
//   activity       SetActive, IsActiveSelf, IsActiveInHierarchy
//   components     AddComponent, GetComponent(s), ...InChildren, ...InParent

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class RectTransform;
class Behaviour;

enum class TransformKind { Plain, Rect };

class SceneObject final : public Object {
public:
    // Creates an object under `parent` (in the parent's scene) or as a root of the active
    // scene. nullptr (and one log line) without a running Runtime.
    static SceneObject* Create(std::string name = "SceneObject", Transform* parent = nullptr,
                               TransformKind kind = TransformKind::Plain);
    static SceneObject* CreateIn(Scene& scene, std::string name, TransformKind kind = TransformKind::Plain);

    ~SceneObject() override;

    Transform* GetTransform() const { return m_transform; }
    // The RectTransform, when the object has one.
    RectTransform* GetRectTransform() const;
    // Swaps a plain Transform for a RectTransform in place (hierarchy, values and sibling
    // place kept); refs to the old Transform go stale. Does nothing when already a rectangle.
    RectTransform* UseRectTransform();

    int GetLayer() const { return m_layer; }
    // Layers are 0..31; anything else is refused with a log line.
    void SetLayer(int layer);

    void SetActive(bool active);
    bool IsActiveSelf() const { return m_activeSelf; }
    bool IsActiveInHierarchy() const { return m_activeInHierarchy; }

    Scene* GetScene() const { return m_scene; }
    // Moves this root object and its hierarchy to the scene that is never unloaded. On a
    // child object: one warning, and nothing moves.
    void PersistAcrossScenes();

    // Adds a component. Its creation step runs at once when the object is active in hierarchy
    // (or when the enclosing CreationBatch ends); nullptr for a second transform or a
    // destroyed object.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent<T> needs a Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        // The class is known only here: note which pointer callbacks it overrides.
        if constexpr (std::is_base_of_v<Behaviour, T>)
            component->SetPointerOverrides(T::template PointerOverridesOf<T>());
        return static_cast<T*>(AddComponent(std::move(component)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    // Exact class or derived; in component order.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its children depth-first in child order. Inactive objects are
    // skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](const SceneObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitSubtree(includeInactive, [&](const SceneObject& o) {
            for (const auto& c : o.m_components)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            return true;
        });
        return out;
    }
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* o = this; o; o = o->GetParentObject()) {
            if (!includeInactive && !o->m_activeInHierarchy) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const SceneObject* o = this; o; o = o->GetParentObject()) {
            if (!includeInactive && !o->m_activeInHierarchy) continue;
            for (const auto& c : o->m_components)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }

    std::size_t GetComponentCount() const { return m_components.size(); }
    Component* GetComponentAt(std::size_t index) const {
        return index < m_components.size() ? m_components[index].get() : nullptr;
    }
    // A snapshot of every component, the transform first.
    std::vector<Component*> GetAllComponents() const;

    SceneObject* GetParentObject() const;
    bool IsDestroyed() const { return m_destroyed; }

private:
    friend class Runtime;
    friend class Transform;

    SceneObject(std::string name, Scene& scene);

    // Visits this object and its descendants depth-first; the visitor returns false to stop.
    template <class F>
    bool VisitSubtree(bool includeInactive, F&& visit) const {
        if (!includeInactive && !m_activeInHierarchy) return true;
        if (!visit(*this)) return false;
        for (Transform* child : m_transform->GetChildren())
            if (!child->GetSceneObject()->VisitSubtree(includeInactive, visit)) return false;
        return true;
    }

    std::vector<std::unique_ptr<Component>> m_components;
    Transform* m_transform = nullptr;
    Scene* m_scene = nullptr;
    std::size_t m_storageIndex = 0;
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroyed = false;
};

template <class T>
T* Component::GetComponent() const {
    return m_sceneObject ? m_sceneObject->GetComponent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return m_sceneObject ? m_sceneObject->GetComponents<T>() : std::vector<T*>{};
}

}  // namespace engine
