#pragma once

namespace engine {
class TypeRegistry;
}

namespace BrisvaneTools::Core::DesignPatterns {

// Element, ElementSaveable and Store, so that authored stores and elements load as
// configuration assets. Concrete stores and elements register themselves on top
// (Base<Element>/Base<ElementSaveable<>>/Base<Store<>>, plus Store<T>::DescribeFields).
// The engine's asset types are registered first (RegisterAssetsTypes).
void RegisterDatastoresTypes(engine::TypeRegistry& registry);

}  // namespace BrisvaneTools::Core::DesignPatterns
