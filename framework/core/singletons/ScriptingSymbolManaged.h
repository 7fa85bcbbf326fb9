#pragma once
// The scripting symbols of this build ("ScriptingSymbolManaged" in the resources): the names
// the build tooling defined when the build was made, readable at run time. An asset singleton,
// loaded before the first scene; read-only like every configuration asset.
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/singletons/SingletonAsset.h"

namespace engine {
class TypeRegistry;
}

namespace BrisvaneTools::Core::DesignPatterns {

class ScriptingSymbolManaged : public SingletonAsset<ScriptingSymbolManaged> {
public:
    static constexpr SingletonAssetAttribute singletonAssetAttribute{"ScriptingSymbolManaged"};
    static constexpr const char* FullTypeName = "BrisvaneTools.Core.DesignPatterns.ScriptingSymbolManaged";

    const std::vector<std::string>& Symbols() const { return symbols; }
    bool IsDefined(std::string_view symbol) const;

private:
    friend void RegisterSingletonsTypes(engine::TypeRegistry& registry);

    std::vector<std::string> symbols;
};

// The module's two start-up calls: its classes for asset files, and the asset singleton's step.
void RegisterSingletonsTypes(engine::TypeRegistry& registry);
void RegisterSingletonsStartup();

}  // namespace BrisvaneTools::Core::DesignPatterns
