#pragma once
// How a component singleton treats duplicates, creation on demand, scene
// changes and discarding. A class states it with a static member
//   static constexpr SingletonAttribute singletonAttribute{...};
// which derived classes inherit; classes without one get DefaultSingletonAttribute.
#include <cstdint>
#include <type_traits>

namespace BrisvaneTools::Core::DesignPatterns {

enum class KeepAcrossScenesMode : std::int32_t { Enable = 0, Disable = 1 };
enum class MultipleInstanceMode : std::int32_t { Replace = 0, Ignore = 1 };
enum class AutoCreateMode : std::int32_t { Enable = 0, Disable = 1 };
enum class DestroyMode : std::int32_t { Component = 0, SceneObject = 1 };

class SingletonAttribute {
public:
    constexpr SingletonAttribute(KeepAcrossScenesMode keepAcrossScenes, MultipleInstanceMode multipleInstance,
                                 AutoCreateMode autoCreate, DestroyMode destroy)
        : m_keepAcrossScenes(keepAcrossScenes),
          m_multipleInstance(multipleInstance),
          m_autoCreate(autoCreate),
          m_destroy(destroy) {}

    constexpr KeepAcrossScenesMode KeepAcrossScenes() const { return m_keepAcrossScenes; }
    constexpr MultipleInstanceMode MultipleInstance() const { return m_multipleInstance; }
    constexpr AutoCreateMode AutoCreate() const { return m_autoCreate; }
    constexpr DestroyMode Destroy() const { return m_destroy; }

private:
    KeepAcrossScenesMode m_keepAcrossScenes;
    MultipleInstanceMode m_multipleInstance;
    AutoCreateMode m_autoCreate;
    DestroyMode m_destroy;
};

// Keeps the first instance and discards newcomers' components.
inline constexpr SingletonAttribute DefaultSingletonAttribute{KeepAcrossScenesMode::Enable,
                                                              MultipleInstanceMode::Ignore,
                                                              AutoCreateMode::Enable, DestroyMode::Component};

template <class T>
constexpr SingletonAttribute SingletonAttributeOf() {
    if constexpr (requires { T::singletonAttribute; }) {
        return T::singletonAttribute;
    } else {
        return DefaultSingletonAttribute;
    }
}

// A class's place in the engine's order of creation steps (lower first; ordinary
// components are 0). Components return it from ExecutionOrder().
struct ScriptExecutionOrderAttribute {
    int ExecutionOrder = 0;
};

inline constexpr int kSingletonExecutionOrder = ScriptExecutionOrderAttribute{-1000}.ExecutionOrder;
inline constexpr int kAutoInitializeExecutionOrder = ScriptExecutionOrderAttribute{-1100}.ExecutionOrder;

}  // namespace BrisvaneTools::Core::DesignPatterns
