#pragma once
// A component authored once in a scene that becomes a hidden template for copies
// handed out on demand, with a pool of returned copies for reuse.
//
//   class ListEntry : public Prototype<ListEntry> {
//     void OnClone() override;    // handed out
//     void OnUnclone() override;  // returned
//   };
//   ListEntry* row = entryTemplate->Clone();  ...  row->Unclone();
//
// The original hides itself at its start step and owns the pool: returned copies
// wait there, inactive, and the last returned is handed out first. Copies still
// handed out when the original is destroyed are left alone; pooled ones go with it.
// T must be registered with the type registry so that its object can be copied.
// Subclasses that override OnStart or OnDestroy call the base step.

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Instantiate.h"

namespace BrisvaneTools::Core::DesignPatterns {

template <class T>
class Prototype : public engine::Behaviour {
public:
    // By whether it was ever copied, not by liveness: a copy stays a copy when its
    // source is gone.
    bool IsOriginal() const { return !clonedFrom.GetHandle(); }
    // The first original this object descends from (itself for an original);
    // nullptr for a copy whose original is gone.
    T* Original() const { return IsOriginal() ? Self() : m_original.Get(); }

    // An active copy: the most recently returned one from this object's pool, else a
    // new copy of this object's hierarchy under the same parent with the same local
    // placement. nullptr (logged by the engine) when the object cannot be copied.
    T* Clone();

    // Returns this copy to its original's pool, inactive. Does nothing on an original
    // or on a copy that is already waiting in the pool.
    void Unclone();

    // Copies waiting for reuse, oldest first.
    std::size_t PoolSize() const { return poolClones.size(); }

protected:
    bool isOriginal() const { return IsOriginal(); }
    T* original() const { return Original(); }

    virtual void OnClone() = 0;
    virtual void OnUnclone() = 0;

    void OnStart() override {
        if (IsOriginal()) GetSceneObject()->SetActive(false);
    }

    void OnDestroy() override {
        for (const engine::Ref<T>& pooled : poolClones)
            if (T* copy = pooled.Get()) engine::Destroy(*copy->GetSceneObject());
        poolClones.clear();
    }

    engine::Ref<T> clonedFrom;

private:
    T* Self() const { return static_cast<T*>(const_cast<Prototype*>(this)); }
    // T's overrides and members are reached through this base, where they are accessible.
    static Prototype& AsBase(T& object) { return object; }
    T* TakeFromPool();
    T* MakeCopy();
    static void CopyPlacement(const engine::SceneObject& from, engine::SceneObject& to);

    engine::Ref<T> m_original;  // kept at copy time, so the chain back needs no live middle links
    std::vector<engine::Ref<T>> poolClones;
};

template <class T>
T* Prototype<T>::Clone() {
    T* copy = TakeFromPool();
    if (!copy) copy = MakeCopy();
    if (!copy) return nullptr;
    copy->GetSceneObject()->SetActive(true);
    AsBase(*copy).OnClone();
    return copy;
}

template <class T>
void Prototype<T>::Unclone() {
    if (IsOriginal()) return;
    Prototype* root = m_original ? &AsBase(*m_original) : nullptr;
    const engine::Ref<T> self(Self());
    if (root && std::find(root->poolClones.begin(), root->poolClones.end(), self) != root->poolClones.end())
        return;
    GetSceneObject()->SetActive(false);
    OnUnclone();
    if (root) root->poolClones.push_back(self);
}

template <class T>
T* Prototype<T>::TakeFromPool() {
    while (!poolClones.empty()) {
        T* copy = poolClones.back().Get();
        poolClones.pop_back();
        if (copy) return copy;  // copies destroyed meanwhile are dropped
    }
    return nullptr;
}

template <class T>
T* Prototype<T>::MakeCopy() {
    engine::SceneObject& source = *GetSceneObject();
    engine::Transform* parent = source.GetTransform()->GetParent();
    T* copy = engine::Instantiate(*Self(), parent, false);
    if (!copy) return nullptr;
    engine::SceneObject& copyObject = *copy->GetSceneObject();
    // Instantiate without a parent places a root at world values; ours keeps local ones.
    copyObject.GetTransform()->SetParent(parent, false);
    CopyPlacement(source, copyObject);
    AsBase(*copy).clonedFrom = engine::Ref<T>(Self());
    AsBase(*copy).m_original = engine::Ref<T>(Original());
    return copy;
}

template <class T>
void Prototype<T>::CopyPlacement(const engine::SceneObject& from, engine::SceneObject& to) {
    const engine::Transform& a = *from.GetTransform();
    engine::Transform& b = *to.GetTransform();
    b.SetLocalPosition(a.GetLocalPosition());
    b.SetLocalRotation(a.GetLocalRotation());
    b.SetLocalScale(a.GetLocalScale());
    const engine::RectTransform* rectFrom = from.GetRectTransform();
    engine::RectTransform* rectTo = to.GetRectTransform();
    if (rectFrom && rectTo) {
        rectTo->SetAnchorMin(rectFrom->GetAnchorMin());
        rectTo->SetAnchorMax(rectFrom->GetAnchorMax());
        rectTo->SetPivot(rectFrom->GetPivot());
        rectTo->SetSizeDelta(rectFrom->GetSizeDelta());
    }
}

}  // namespace BrisvaneTools::Core::DesignPatterns
