#pragma once
// Datastores: an authored, ordered list of elements with lookup and a start that
// initialises every element in list order.
//
// Store<> is the common base of all stores; Store<T> lists elements of class T.
// Stores and elements are configuration assets; a store refers to its elements
// (owned by the asset store, or by whoever made them) and skips any that are gone.
// A concrete store registers its list with DescribeFields:
//
//   t.Name("Game.ItemStore").Base<Store<>>();  ItemStore::DescribeFields(t);

#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "framework/core/datastores/Element.h"

namespace BrisvaneTools::Core::DesignPatterns {

template <class T = void>
class Store;

template <>
class Store<void> : public engine::Asset {
public:
    ~Store() override = default;

protected:
    Store() = default;
};

template <class T>
class Store : public Store<void> {
    static_assert(std::is_base_of_v<Element, T>, "a store lists elements");

public:
    Store() = default;
    explicit Store(std::vector<engine::Ref<T>> authored) : elements(std::move(authored)) {}

    const std::vector<engine::Ref<T>>& Elements() const { return elements; }
    // Authoring: the list as designed.
    void SetElements(std::vector<engine::Ref<T>> authored) { elements = std::move(authored); }

    // The first element, in list order, whose identifier is exactly `guid`.
    T* GetElementByGuid(std::string_view guid) const {
        for (const engine::Ref<T>& ref : elements)
            if (T* element = ref.Get(); element && element->Guid() == guid) return element;
        return nullptr;
    }

    // The first element, in list order, whose name is exactly `name`.
    T* GetElementByName(std::string_view name) const {
        for (const engine::Ref<T>& ref : elements)
            if (T* element = ref.Get(); element && element->Name() == name) return element;
        return nullptr;
    }

    // Initialises every element in list order.
    virtual void Initialize() {
        for (const engine::Ref<T>& ref : elements)
            if (T* element = ref.Get()) element->Initialize();
    }

    // Registers the authored list ("elements") on a concrete store's description.
    template <class S>
    static void DescribeFields(engine::TypeBuilder<S>& t) {
        t.Field("elements", &Store::elements, {.isPublic = false});
    }

protected:
    std::vector<engine::Ref<T>> elements;
};

}  // namespace BrisvaneTools::Core::DesignPatterns
