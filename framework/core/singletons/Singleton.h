#pragma once
// Component singletons: one registered instance per class T, found among the
// loaded scenes on first access or created on demand, as T's SingletonAttribute says.
//
//   Instance()            the registered instance (creation rules first when none is live)
//   Instantiate(c, o)     the creation rules with a candidate and/or object, forced
//   Uninstantiate(whole)  destroys the registered instance (its object when whole)
//   Registered()          the registered instance if live, without lookup or creation
//   creation rules        InstantiateInternal, below
//
// Instance() hands out a pointer for the call at hand; keep an engine::Ref<T>
// when holding on to it.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "framework/core/singletons/SingletonAttribute.h"
#include "framework/core/singletons/TypeName.h"

namespace BrisvaneTools::Core::DesignPatterns {

template <class T>
class Singleton : public engine::Behaviour {
public:
    static T* Instance() { return instance(); }
    // For steps that must not bring a manager into being (a destruction step, shutdown).
    static T* Registered() { return static_cast<T*>(m_instance.Get()); }

    static void Instantiate(T* candidate, engine::SceneObject* sceneObject) {
        InstantiateInternal(candidate, sceneObject, true);
    }

    static void Uninstantiate(bool destroySceneObject) {
        T* current = static_cast<T*>(m_instance.Get());
        if (!current) return;
        if (destroySceneObject && current->GetSceneObject()) {
            engine::Destroy(*current->GetSceneObject());
        } else {
            engine::Destroy(*current);
        }
    }

    int ExecutionOrder() const override { return kSingletonExecutionOrder; }

    // Subclasses that override these call the base step.
    void OnCreate() override {
        if (!IsRegistered(*this)) InstantiateInternal(static_cast<T*>(this), nullptr, false);
    }
    void OnDestroy() override {
        if (!IsRegistered(*this)) return;
        OnUninstantiate();
        m_instance.Reset();
    }
    // Quit step; overriders call it.
    void OnApplicationQuit() override {
        applicationQuitting = true;
        m_quitRuntime = engine::Runtime::Current();
    }

protected:
    Singleton() = default;

    static T* instance() {
        if (!IsQuitting() && !m_instance) InstantiateInternal(nullptr, nullptr, false);
        return static_cast<T*>(m_instance.Get());
    }

    virtual void OnInstantiate() {}
    virtual void OnUninstantiate() {}

    static inline bool applicationQuitting = false;

private:
    static bool IsRegistered(const engine::Object& object) {
        return m_instance.GetHandle() == object.GetHandle();
    }

    // Frozen once the application quits: T's own quit step, or any quit request
    // of the runtime (a class without an instance must not create one during
    // shutdown either). The flag belongs to the run that set it; a later runtime
    // (tests run several in one process) starts unfrozen.
    static bool IsQuitting() {
        engine::Runtime* runtime = engine::Runtime::Current();
        if (applicationQuitting && (runtime != m_quitRuntime || !runtime->IsQuitRequested())) {
            applicationQuitting = false;
            m_quitRuntime = nullptr;
        }
        return !runtime || applicationQuitting || runtime->IsQuitRequested();
    }

    static void DestroyDiscarded(T& candidate, DestroyMode mode) {
        if (mode == DestroyMode::SceneObject && candidate.GetSceneObject()) {
            engine::Destroy(*candidate.GetSceneObject());
        } else {
            engine::Destroy(candidate);
        }
    }

    static void InstantiateInternal(T* candidate, engine::SceneObject* sceneObject, bool force) {
        if (IsQuitting()) return;
        engine::Runtime* runtime = engine::Runtime::Current();
        if (!runtime) return;
        constexpr SingletonAttribute attribute = SingletonAttributeOf<T>();

        if (m_instance) {
            if constexpr (attribute.MultipleInstance() == MultipleInstanceMode::Ignore) {
                if (candidate && !IsRegistered(*candidate)) DestroyDiscarded(*candidate, attribute.Destroy());
                return;
            } else {
                Uninstantiate(attribute.Destroy() == DestroyMode::SceneObject);
            }
        }

        // An instance destroyed just above still resolves until the end of the
        // frame and may be found again; its destruction step clears it later.
        m_instance = runtime->FindFirstOfType<T>(false);

        if (!m_instance && (force || attribute.AutoCreate() == AutoCreateMode::Enable)) {
            if (!sceneObject) sceneObject = engine::SceneObject::Create(FullTypeNameOf<T>());
            T* created = sceneObject->AddComponent<T>();
            m_instance = created;
        }

        if constexpr (attribute.KeepAcrossScenes() == KeepAcrossScenesMode::Enable) {
            if (T* current = static_cast<T*>(m_instance.Get()); current && current->GetSceneObject()) {
                current->GetSceneObject()->PersistAcrossScenes();
            }
        }
    }

    // Held as a component reference: T is still incomplete where this is declared.
    static inline engine::Ref<engine::Component> m_instance;
    static inline engine::Runtime* m_quitRuntime = nullptr;
};

}  // namespace BrisvaneTools::Core::DesignPatterns
