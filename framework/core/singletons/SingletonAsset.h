#pragma once
// Configuration-asset singletons: before the first scene loads, the asset named
// by the class's SingletonAssetAttribute is loaded from the resources and
// registered. A class states the attribute as
//   static constexpr SingletonAssetAttribute singletonAssetAttribute{"BuildHelpersSetting"};
// and joins the start-up with SingletonAssetBase::Register<T>().
#include <string>
#include <type_traits>

#include "engine/assets/Asset.h"
#include "engine/assets/Assets.h"
#include "engine/core/Ref.h"
#include "engine/core/StartupRegistry.h"
#include "framework/core/singletons/TypeName.h"

namespace BrisvaneTools::Core::DesignPatterns {

class SingletonAssetAttribute {
public:
    constexpr explicit SingletonAssetAttribute(const char* filename) : m_filename(filename) {}
    constexpr const char* Filename() const { return m_filename; }

private:
    const char* m_filename;
};

// The family's non-generic base.
class SingletonAssetBase : public engine::Asset {
public:
    // The project folder that holds these assets; loading uses the resource name alone.
    static constexpr const char* RESOURCES_FOLDER = "_Game/Resources/";

    virtual void Initialize() = 0;

    // Adds T's start-up step; a class without the attribute stays unregistered.
    template <class T>
    static void Register() {
        static_assert(std::is_base_of_v<SingletonAssetBase, T>, "T must derive from SingletonAsset<T>");
        static_assert(!std::is_abstract_v<T>, "only concrete classes are loaded at start-up");
        if constexpr (requires { T::singletonAssetAttribute; }) {
            const std::string filename = T::singletonAssetAttribute.Filename();
            engine::StartupRegistry::Add(StepPrefix() + FullTypeNameOf<T>(), [filename](engine::Runtime&) {
                // A missing asset leaves the class unregistered, silently.
                if (T* asset = LoadQuietly<T>(filename)) asset->Initialize();
            });
        }
    }
    static std::string StepPrefix() { return "SingletonAsset:"; }

protected:
    SingletonAssetBase() = default;

private:
    template <class T>
    static T* LoadQuietly(const std::string& filename);
};

template <class T>
class SingletonAsset : public SingletonAssetBase {
public:
    static constexpr const char* RESOURCES_FOLDER = SingletonAssetBase::RESOURCES_FOLDER;

    // The registered asset, without loading; empty when it was not found at start.
    static T* Instance() { return static_cast<T*>(instance.Get()); }

    void Initialize() override { instance = static_cast<T*>(this); }

protected:
    SingletonAsset() = default;
    // Held as an asset reference: T is still incomplete where this is declared.
    static inline engine::Ref<engine::Asset> instance;
};

}  // namespace BrisvaneTools::Core::DesignPatterns

#include "engine/io/Paths.h"

namespace BrisvaneTools::Core::DesignPatterns {

template <class T>
T* SingletonAssetBase::LoadQuietly(const std::string& filename) {
    if (!engine::Paths::IsFile(engine::Assets::FullPath(engine::Resources::PathOf(filename)))) return nullptr;
    return engine::Resources::Load<T>(filename);
}

}  // namespace BrisvaneTools::Core::DesignPatterns
