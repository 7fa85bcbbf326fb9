/*
 * Looks up scripting symbols, and registers the asset class that holds them with the type registry
 * and the start-up steps.
 */
#include "framework/core/singletons/ScriptingSymbolManaged.h"

#include <algorithm>

#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"

namespace BrisvaneTools::Core::DesignPatterns {

bool ScriptingSymbolManaged::IsDefined(std::string_view symbol) const {
    // Linear search for an exact, case-sensitive match; an empty list gives false.
    return std::find(symbols.begin(), symbols.end(), symbol) != symbols.end();
}

void RegisterSingletonsTypes(engine::TypeRegistry& registry) {
    registry.Register<ScriptingSymbolManaged>([](engine::TypeBuilder<ScriptingSymbolManaged>& t) {
        // The field is private, so this function is a friend of the class.
        t.Name(ScriptingSymbolManaged::FullTypeName)
            .Base<engine::Asset>()
            .Field("symbols", &ScriptingSymbolManaged::symbols, {.isPublic = false});
    });
}

void RegisterSingletonsStartup() {
    SingletonAssetBase::Register<ScriptingSymbolManaged>();
}

}  // namespace BrisvaneTools::Core::DesignPatterns
