#pragma once
// Singletons created before the first scene loads: one persistent scene object
// per registered concrete class, named after the class, never looked up or
// created lazily. Classes join through Register<T>() (a start-up step).
#include <string>
#include <type_traits>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StartupRegistry.h"
#include "framework/core/singletons/SingletonAttribute.h"
#include "framework/core/singletons/TypeName.h"

namespace BrisvaneTools::Core::DesignPatterns {

// The family's non-generic base.
class SingletonAutoInitializeBase : public engine::Behaviour {
public:
    // Adds T's start-up step: a new persistent object named after T carrying a T.
    template <class T>
    static void Register() {
        static_assert(std::is_base_of_v<SingletonAutoInitializeBase, T>,
                      "T must derive from SingletonAutoInitialize<T>");
        static_assert(!std::is_abstract_v<T>, "only concrete classes are created at start-up");
        const std::string name = FullTypeNameOf<T>();
        engine::StartupRegistry::Add(StepPrefix() + name, [name](engine::Runtime&) {
            engine::SceneObject* object = engine::SceneObject::Create(name);
            object->AddComponent<T>();
            object->PersistAcrossScenes();
        });
    }
    static std::string StepPrefix() { return "SingletonAutoInitialize:"; }

protected:
    SingletonAutoInitializeBase() = default;
};

template <class T>
class SingletonAutoInitialize : public SingletonAutoInitializeBase {
public:
    // The registered instance, without lookup or creation.
    static T* Instance() { return static_cast<T*>(m_instance.Get()); }

    int ExecutionOrder() const override { return kAutoInitializeExecutionOrder; }
    // Registers this component, replacing whatever was registered.
    void OnCreate() override { m_instance = static_cast<T*>(this); }

protected:
    SingletonAutoInitialize() = default;

private:
    // Held as a component reference: T is still incomplete where this is declared.
    static inline engine::Ref<engine::Component> m_instance;
};

}  // namespace BrisvaneTools::Core::DesignPatterns
