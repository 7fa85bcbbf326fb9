/*
 * Registers the datastore base types under their full names: Element describes its own fields,
 * while ElementSaveable<> and Store<> add only a name and a base.
 */
#include "framework/core/datastores/DatastoresTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "framework/core/datastores/ElementSaveable.h"
#include "framework/core/datastores/Store.h"

namespace BrisvaneTools::Core::DesignPatterns {

void RegisterDatastoresTypes(engine::TypeRegistry& registry) {
    registry.Register<Element>(&Element::Describe);
    // storeSave is not described here, as the store sets it at run time.
    registry.Register<ElementSaveable<>>([](engine::TypeBuilder<ElementSaveable<>>& t) {
        t.Name("BrisvaneTools.Core.DesignPatterns.ElementSaveable").Base<Element>();
    });
    registry.Register<Store<>>([](engine::TypeBuilder<Store<>>& t) {
        t.Name("BrisvaneTools.Core.DesignPatterns.Store").Base<engine::Asset>();
    });
}

}  // namespace BrisvaneTools::Core::DesignPatterns
